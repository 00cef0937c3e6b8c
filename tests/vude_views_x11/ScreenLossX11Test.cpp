#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "ui/WindowFit.h"
#include "vude_views_x11/RandrMonitors.h"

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

}  // namespace
}  // namespace tavlo::vude::views
