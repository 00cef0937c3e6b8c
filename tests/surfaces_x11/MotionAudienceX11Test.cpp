#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

#include "platform/linux/X11ScreenVisibility.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "support/TrayHost.h"
#include "surfaces/MotionAudience.h"

namespace tavlo::surfaces {
namespace {

using test::TrayHost;

// A window of another program over all of the screen but the tray's panel at its top, as a maximised editor or
// player would be; put where asked, above every managed window.
class OtherProgramWindow {
public:
    explicit OtherProgramWindow(QRect geometry) : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const quint32 values[] = {screen->black_pixel, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, qint16(geometry.x()),
                          qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    }
    ~OtherProgramWindow() { xcb_disconnect(connection_); }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    bool ok() const { return xcb_connection_has_error(connection_) == 0; }
    void show() {
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    void hide() {
        xcb_unmap_window(connection_, window_);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

// A window over the strip hides the program's motion even while its status item stays on screen in a tray's panel:
// the icon there is still, so it must not keep the program drawing.
TEST(MotionAudienceX11, AStatusItemInATrayIsNoAudienceForMotion) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    TrayHost trayer;
    ASSERT_TRUE(trayer.started());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));

    platform::X11ScreenVisibility visibility;
    platform::MemorySleepAndLock lock;
    MotionAudience& audience = MotionAudience::shared();
    audience.follow(visibility, lock);
    const auto stopFollowing = qScopeGuard([&audience] { audience.stopFollowing(); });

    QPixmap picture(22, 22);
    picture.fill(Qt::darkGreen);
    QSystemTrayIcon item{QIcon(picture)};
    item.show();
    // Qt makes the item's window anew when the tray announces itself again: the one shown last is the one read.
    QString tree;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* icon = TrayHost::iconWindow();
            return icon != nullptr && TrayHost::embeds(*icon, tree);
        },
        10000))
        << tree.toStdString();
    QWidget strip;
    strip.setGeometry(300, 600, 400, 60);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip, 20'000));
    audience.watch(&strip);
    EXPECT_TRUE(audience.seesAnyWindow());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    OtherProgramWindow cover(screen.adjusted(0, 100, 0, 0));
    ASSERT_TRUE(cover.ok());
    cover.show();
    const auto stripId = quint32(strip.winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibility.covered(stripId); }, 20000));
    const QWidget* icon = TrayHost::iconWindow();
    ASSERT_NE(icon, nullptr);
    audience.watch(icon);
    ASSERT_FALSE(visibility.covered(quint32(icon->internalWinId()))) << "the tray's panel is on screen";
    EXPECT_FALSE(audience.seesAnyWindow());

    cover.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visibility.covered(stripId); }, 20000));
    EXPECT_TRUE(audience.seesAnyWindow());
}

}  // namespace
}  // namespace tavlo::surfaces
