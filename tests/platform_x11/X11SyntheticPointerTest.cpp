#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QTest>

#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticPointer.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

TEST(X11SyntheticPointer, ClicksAndDoubleClicksWhereItIsTold) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    const auto pointer = X11SyntheticPointer::connect();
    ASSERT_TRUE(pointer);
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Fare"),
                                      QRect(200, 150, 400, 300), Qt::white);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(windows));
    std::optional<QRect> bounds;
    for (const DesktopWindow& window : windows.onScreenWindows()) {
        if (window.id == fixture.window()) bounds = window.bounds;
    }
    ASSERT_TRUE(bounds);
    const QPointF button = bounds->topLeft() + fixture.button();

    pointer->click(button, PointerButton::Left, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 1; }, 5000));
    pointer->click(button, PointerButton::Left, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 3; }, 5000));
    // Past the double-click time: a right click presses no button, nor does a left click outside the window.
    QTest::qWait(1000);
    pointer->click(button, PointerButton::Right, 1);
    pointer->click(bounds->topLeft() - QPointF(20, 20), PointerButton::Left, 1);
    pointer->move(button);
    QTest::qWait(300);
    EXPECT_EQ(fixture.clicks(), 3);
}

}  // namespace
}  // namespace tavlo::platform
