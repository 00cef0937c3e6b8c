#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QWidget>
#include <cstring>

#include "app/ZiboSystemSettings.h"
#include "core/Clock.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/XcbConnection.h"
#include "platform/memory/MemoryProcessLauncher.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

using namespace std::chrono_literals;

// Names the window as LXQt's settings application names its own.
void nameAsSettings(const QWidget& window) {
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(xcb));
    static const char wmClass[] = "lxqt-config\0lxqt-config";
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof(wmClass), wmClass);
    platform::waitForServer(xcb);
    xcb_disconnect(xcb);
}

// A settings window on the right of the only screen is on the user's display.
// At a device pixel ratio of 2 (the scaled run) its device pixels lie past the
// screen's logical width: read as logical ones, they put the window elsewhere.
TEST(SettingsPlacement, AWindowOnTheUsersScreenLeavesNoNote) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    test::TemporaryEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "LXQt");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.setGeometry(QRect(screen.right() - 260, screen.bottom() - 260, 220, 220));
    window.show();
    nameAsSettings(window);
    platform::X11DesktopWindows windows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& listed : windows.onScreenWindows())
                if (listed.id == window.winId()) return listed.applicationClass == u"lxqt-config";
            return false;
        },
        5000));

    platform::MemoryProcessLauncher launcher;
    QtDisplays displays;
    core::FakeClock clock;
    ZiboSystemSettings settings(launcher, windows, displays, clock);
    settings.open(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone"));
    clock.advance(1s);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.note(), QString()) << settings.note().toStdString();
}

}  // namespace
}  // namespace tavlo::app
