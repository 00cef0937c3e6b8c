#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/linux/X11ScreenVisibility.h"
#include "platform/linux/XcbConnection.h"

namespace tavlo::platform {
namespace {

// Another client of the server, as a screen saver or power manager would be.
class ScreenClient {
public:
    ScreenClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~ScreenClient() { xcb_disconnect(connection_); }
    bool ok() const { return !xcb_connection_has_error(connection_); }
    void saveScreen(bool on) {
        xcb_force_screen_saver(connection_, on ? XCB_SCREEN_SAVER_ACTIVE : XCB_SCREEN_SAVER_RESET);
        waitForServer(connection_);
    }

private:
    xcb_connection_t* connection_;
};

// Xvfb has no DPMS extension, so the monitor's power level is not played here.
TEST(X11ScreenVisibility, FollowsTheScreenSaver) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11ScreenVisibility visibility;
    ScreenClient screen;
    ASSERT_TRUE(screen.ok());
    EXPECT_FALSE(visibility.screenBlanked());

    screen.saveScreen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibility.screenBlanked(); }, 20000));
    screen.saveScreen(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibility.screenBlanked(); }, 20000));
}

// A translucent window (32-bit visual) is drawn offscreen even without a
// compositing manager, where X's own visibility notices never call it covered.
TEST(X11ScreenVisibility, AFollowedWindowIsCoveredOnlyWhileAnotherHidesItWhole) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        X11ScreenVisibility visibility;
        QWidget window;
        window.setAttribute(Qt::WA_TranslucentBackground, translucent);
        window.setGeometry(200, 200, 120, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
        const quint32 id = quint32(window.winId());
        visibility.follow(id);
        QSignalSpy changes(&visibility, &ScreenVisibility::coveredChanged);

        QWidget partly;
        partly.setGeometry(260, 150, 300, 300);
        partly.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&partly, 20'000));
        QWidget whole;
        whole.setGeometry(100, 100, 400, 400);
        whole.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibility.covered(id); }, 20000));
        whole.hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visibility.covered(id); }, 20000));
        // Partly covered it never counted as covered.
        ASSERT_EQ(changes.count(), 2);
        EXPECT_EQ(changes.at(0).at(1).toBool(), true);
        EXPECT_EQ(changes.at(1).at(1).toBool(), false);
        EXPECT_FALSE(visibility.covered(id + 1));
    }
}

}  // namespace
}  // namespace tavlo::platform
