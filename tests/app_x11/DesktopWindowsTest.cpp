#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::platform {
namespace {

constexpr int kWindowManagerPatience = 30000;  // ms, for the window manager on a loaded machine

std::optional<DesktopWindow> find(const DesktopWindows& windows, const QWidget& widget) {
    for (const DesktopWindow& window : windows.onScreenWindows()) {
        if (window.id == widget.winId()) return window;
    }
    return std::nullopt;
}

TEST(X11DesktopWindows, ListsMappedWindowsFrontToBackWithClassLayerAndBounds) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    QWidget back;
    back.setGeometry(100, 120, 400, 300);
    back.show();
    QWidget front;
    front.setWindowFlag(Qt::WindowStaysOnTopHint);
    front.setGeometry(700, 200, 320, 240);
    front.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(windows, back) && find(windows, front); }, kWindowManagerPatience));

    const DesktopWindow listedBack = *find(windows, back);
    EXPECT_EQ(listedBack.layer, 0);
    ASSERT_TRUE(listedBack.bounds);
    EXPECT_EQ(listedBack.bounds->size(), QSize(400, 300));
    EXPECT_FALSE(listedBack.applicationClass.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto listed = find(windows, front);
            return listed && listed->layer == 3;
        },
        kWindowManagerPatience));

    // Front to back: the kept-above window comes first.
    const QList<DesktopWindow> listed = windows.onScreenWindows();
    qsizetype frontAt = -1, backAt = -1;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (listed[i].id == front.winId()) frontAt = i;
        if (listed[i].id == back.winId()) backAt = i;
    }
    EXPECT_LT(frontAt, backAt);

    // A hidden window leaves the list; activation reaches the window manager.
    front.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find(windows, front); }, kWindowManagerPatience));
    windows.activate(quint32(back.winId()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &back; }, kWindowManagerPatience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.activeWindow() == back.winId(); }, kWindowManagerPatience));
}

// Qt rounds a half logical pixel one way, the window list covers it.
bool nearlyEqual(const QRect& listed, const QRect& qt) {
    const QMargins apart(listed.left() - qt.left(), listed.top() - qt.top(), listed.right() - qt.right(),
                         listed.bottom() - qt.bottom());
    return std::abs(apart.left()) <= 1 && std::abs(apart.top()) <= 1 && std::abs(apart.right()) <= 1 &&
           std::abs(apart.bottom()) <= 1;
}

std::string text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

std::string describe(const std::optional<DesktopWindow>& listed) {
    if (!listed) return "not listed";
    if (!listed->bounds) return "listed without bounds";
    return "listed at " + text(*listed->bounds);
}

// At a device pixel ratio of 2 (the scaled run) X reports twice the numbers Qt uses.
TEST(X11DesktopWindows, BoundsAreInQtsLogicalPixels) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    QWidget window;
    window.setGeometry(120, 90, 300, 200);
    window.show();
    // Qt learns its place from the window manager's configure event, as the list does.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto listed = find(windows, window);
            return listed && listed->bounds && nearlyEqual(*listed->bounds, window.geometry());
        },
        5000))
        << describe(find(windows, window)) << ", Qt's " << text(window.geometry());
}

bool listsClient(const X11DesktopWindows& windows, const QWidget& widget) {
    for (const auto& window : windows.clientWindows()) {
        if (window.id == widget.winId()) return window.pid == QCoreApplication::applicationPid();
    }
    return false;
}

// The launcher finds running applications among all client windows, minimised
// ones too, and brings them back.
TEST(X11DesktopWindows, ClientListKeepsMinimisedWindowsWithTheirProcessAndActivationRestoresThem) {
    const auto windows = X11DesktopWindows::connect();
    ASSERT_TRUE(windows) << "run under with-xvfb";
    QWidget window;
    window.setGeometry(100, 120, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*windows, window).has_value(); }, kWindowManagerPatience));
    ASSERT_TRUE(listsClient(*windows, window));

    window.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find(*windows, window); }, kWindowManagerPatience));
    EXPECT_TRUE(listsClient(*windows, window));

    windows->activate(quint32(window.winId()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows->activeWindow() == window.winId(); }, kWindowManagerPatience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(*windows, window).has_value(); }, kWindowManagerPatience));
}

}  // namespace
}  // namespace tavlo::platform
