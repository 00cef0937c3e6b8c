#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11WindowCapture.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

std::optional<DesktopWindow> listed(const DesktopWindows& windows, quint32 id) {
    for (const DesktopWindow& window : windows.onScreenWindows()) {
        if (window.id == id) return window;
    }
    return std::nullopt;
}

TEST(X11DesktopWindowsFacts, ListsProcessTitleAndOpacityAndNoCompositor) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                      QStringLiteral("Başlık ışık"), QRect(100, 100, 300, 200), Qt::white);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(windows, fixture.window()).has_value(); }, 20000));
    const DesktopWindow window = *listed(windows, fixture.window());
    EXPECT_EQ(window.pid, fixture.processId());
    EXPECT_EQ(window.title, QStringLiteral("Başlık ışık"));
    EXPECT_FALSE(window.opacity);
    EXPECT_FALSE(windows.composited());

    QWidget faded;
    faded.setWindowOpacity(0.5);
    faded.setGeometry(200, 200, 200, 150);
    faded.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(windows, quint32(faded.winId())).has_value(); }, 20000));
    const auto opacity = listed(windows, quint32(faded.winId()))->opacity;
    ASSERT_TRUE(opacity);
    EXPECT_NEAR(*opacity, 0.5, 0.01);
}

// The target's own pixels even where another application's window lies on top.
TEST(X11WindowCapture, CapturesTheWindowsOwnPixelsUnderACoveringWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    const QColor targetColour(0x20, 0xa0, 0x60);
    test::InputFixtureProcess target(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Hedef"),
                                     QRect(50, 60, 500, 400), targetColour);
    ASSERT_TRUE(target.waitUntilReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(windows, target.window()).has_value(); }, 20000));
    test::InputFixtureProcess cover(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Üstte"),
                                    QRect(300, 300, 400, 300), QColor(0xc0, 0x30, 0x30));
    ASSERT_TRUE(cover.waitUntilReady());
    ASSERT_TRUE(cover.activate(windows));

    X11WindowCapture capture;
    const QImage image = capture.capture(target.window());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(500, 400));
    // The lower right part lies under the other window on screen.
    EXPECT_EQ(image.pixelColor(480, 300), targetColour);
    EXPECT_EQ(image.pixelColor(20, 300), targetColour);

    EXPECT_TRUE(capture.capture(0x7fffffff).isNull());
}

}  // namespace
}  // namespace tavlo::platform
