#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "ui/WindowFit.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude_views_x11/RandrMonitors.h"
#include "vude_views_x11/VudeX11Fixture.h"

namespace tavlo::vude::views {
namespace {

constexpr int kScreenChangePatience = 20'000;  // ms, for the X server, Qt and the window manager on a loaded machine

QScreen* screenStartingAt(int x) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().left() == x) return screen;
    return nullptr;
}

// A monitor unplugged while a window of the program stands on it: the window comes back whole onto the monitor that
// remains, its title bar and close button on it, rather than stay where the monitor was.
TEST(ScreenLossX11, AWindowOnAMonitorThatGoesAwayComesBackWholeOntoTheOneThatRemains) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0) << "the monitors are made in device pixels";
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    RandrMonitors monitors;
    ASSERT_TRUE(monitors.ok()) << "the X server has no RandR";
    const int half = whole.width() / 2;
    ASSERT_TRUE(monitors.set("TAVLO-LEFT", 0, 0, half, whole.height(), true));
    ASSERT_TRUE(monitors.set("TAVLO-RIGHT", half, 0, whole.width() - half, whole.height(), false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenStartingAt(0) && screenStartingAt(half); }, kScreenChangePatience))
        << "Qt never saw the two monitors";

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ayarlar"));
    window.setMinimumSize(200, 150);
    window.resize(half - 100, 400);
    ui::fitOnScreen(window, *screenStartingAt(half), ui::WindowPlace::centred);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kScreenChangePatience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().left() >= half; }, kScreenChangePatience))
        << "the window never stood on the right monitor";

    ASSERT_TRUE(monitors.remove("TAVLO-RIGHT"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screenStartingAt(half) == nullptr; }, kScreenChangePatience))
        << "Qt kept the right monitor";
    const QRect left = ui::availableArea(*screenStartingAt(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.contains(window.frameGeometry()); }, kScreenChangePatience))
        << "the window at " << window.frameGeometry().x() << ',' << window.frameGeometry().y() << ' '
        << window.frameGeometry().width() << 'x' << window.frameGeometry().height() << " on a monitor of "
        << left.width() << 'x' << left.height();
    window.hide();
}

class StripMoveX11 : public ::testing::Test, public test::VudeX11Fixture {};

// The strip moves (to the monitor that remains, when the one it stood on goes away, or dragged): an open popover goes
// with it, its arrow on the same button, rather than stay where the strip was.
TEST_F(StripMoveX11, AnOpenPopoverGoesWithTheStrip) {
    local.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel(), kScreenChangePatience));
    auto* strip = local.panel()->findChild<ZiboVudeStrip*>();
    ASSERT_NE(strip, nullptr);
    bus.post(vudeNotifications::toggleDay);
    VudePopover* popover = strip->popover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover, kScreenChangePatience));
    const QPoint stripBefore = local.panel()->pos();
    const QPoint popoverBefore = popover->pos();
    const QRect area = ui::availableArea(*QGuiApplication::primaryScreen());
    const QPoint moved(stripBefore.x() > area.center().x() ? -80 : 80, -40);
    local.panel()->move(stripBefore + moved);
    const QPoint wanted(std::clamp(popoverBefore.x() + moved.x(), area.left(), area.right() + 1 - popover->width()),
                        std::clamp(popoverBefore.y() + moved.y(), area.top(), area.bottom() + 1 - popover->height()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover->pos() == wanted; }, kScreenChangePatience))
        << "the popover at " << popover->x() << ',' << popover->y() << ", not at " << wanted.x() << ',' << wanted.y();
    bus.post(vudeNotifications::dismiss);
}

}  // namespace
}  // namespace tavlo::vude::views
