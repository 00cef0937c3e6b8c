#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

// Each activation the window manager makes is announced, with nobody asking.
TEST(X11ActiveWindowWatch, AnnouncesEachWindowTheWindowManagerActivates) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    X11ActiveWindowWatch watch;
    QSignalSpy changes(&watch, &ActiveWindowWatch::activeWindowChanged);
    test::InputFixtureProcess first(QStringLiteral(TAVLO_INPUT_FIXTURE), QStringLiteral("Birinci"),
                                    QRect(40, 40, 300, 200), QColor(Qt::white));
    test::InputFixtureProcess second(QStringLiteral(TAVLO_INPUT_FIXTURE), QStringLiteral("İkinci"),
                                     QRect(400, 300, 300, 200), QColor(Qt::gray));
    ASSERT_TRUE(first.waitUntilReady());
    ASSERT_TRUE(second.waitUntilReady());
    ASSERT_TRUE(test::waitUntilListed(windows, first.window()));
    ASSERT_TRUE(test::waitUntilListed(windows, second.window()));

    for (const quint32 window : {first.window(), second.window(), first.window()}) {
        // On a loaded server the manager may still be focusing a window mapped just before: ask again until it holds.
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            windows.activate(window);
            active = QTest::qWaitFor([&] { return watch.activeWindow() == window; }, 1000);
        }
        EXPECT_TRUE(active);
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_EQ(changes.constLast().at(0).toUInt(), window);
    }
}

}  // namespace
}  // namespace tavlo::platform
