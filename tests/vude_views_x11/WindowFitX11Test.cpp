#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "island/MokuIslandTab.h"
#include "support/Screenshots.h"
#include "ui/WindowFit.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude_views_x11/VudeX11Fixture.h"

// Run on the screens a small laptop gives: 1280 by 1024 at scale 2, 1024 by 768 at scales 1, 1.5 and 2, and 800 by
// 600 at scales 1 and 1.25.
namespace tavlo::vude::views {
namespace {

constexpr int kDrawnBar = 28;

class WindowFitX11 : public ::testing::Test, public test::VudeX11Fixture {
protected:
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Where the X server has the window's frame, in logical pixels; empty until it is mapped.
    QRect frameOnX(const QWidget& window) {
        const QPoint device = pointer.onScreen(window.winId(), {0, 0});
        const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
        return {QPointF(QPointF(device) / window.devicePixelRatioF()).toPoint() - frameOffset,
                window.frameGeometry().size()};
    }
    static QRect globalRect(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }
    static QWidget& closeButton(QWidget& window) {
        auto* close = window.findChild<QWidget*>(QStringLiteral("windowCloseButton"));
        return close != nullptr ? *close : window;
    }
    // The part of `control` its scroll areas show, on the screen; the whole control when it is scrolled into view.
    static QRect shownPart(const QWidget& control) {
        const QRect shown = control.visibleRegion().boundingRect();
        return shown == control.rect() ? globalRect(control) : QRect();
    }
    // The screen's size and scale, naming the pictures taken on it.
    static QString screenName() {
        const QScreen& screen = *QGuiApplication::primaryScreen();
        return QStringLiteral("%1x%2@%3")
            .arg(qRound(screen.geometry().width() * screen.devicePixelRatio()))
            .arg(qRound(screen.geometry().height() * screen.devicePixelRatio()))
            .arg(screen.devicePixelRatio());
    }
    // `window` as it is drawn, at scale 1 and 2, for a reviewer to look at.
    static bool picture(QWidget& window, const QString& name) {
        return tavlo::test::saveAtBothScales(window, QStringLiteral("fit-%1-%2").arg(screenName(), name));
    }
    // The whole screen, the strip and what stands beside it.
    static bool pictureScreen(const QString& name) {
        return QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(tavlo::test::screenshotFolder())
                .filePath(QStringLiteral("fit-%1-%2-screen.png").arg(screenName(), name)));
    }
    // Shown, and the X server holds it whole inside the area where Qt has it: every window is made small enough for
    // the smallest screen, scrolling what it cannot show.
    ::testing::AssertionResult fitted(QWidget& window) {
        if (!QTest::qWaitForWindowExposed(&window, 20'000)) return ::testing::AssertionFailure() << "never shown";
        const QSize least = window.minimumSize() + (window.frameGeometry().size() - window.size());
        QRect seen;
        const bool inside = QTest::qWaitFor(
            [&] {
                seen = frameOnX(window);
                return seen == window.frameGeometry() && area().contains(seen);
            },
            20'000);
        if (inside) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the frame at " << seen.x() << ',' << seen.y() << ' ' << seen.width() << 'x' << seen.height()
               << " (least " << least.width() << 'x' << least.height() << ") on an area at " << area().x() << ','
               << area().y() << ' ' << area().width() << 'x' << area().height();
    }
};

TEST_F(WindowFitX11, TheChatAndTheLibraryOpenInsideTheScreenWithTheirDrawnTitleBarOnIt) {
    local.showChat();
    QWidget* chat = local.chatWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(fitted(*chat));
    local.showDrawerEditor();
    QWidget* library = local.editorWindow();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(fitted(*library));
    for (QWidget* window : {chat, library}) {
        SCOPED_TRACE(window->objectName().toStdString());
        // The bar it is moved by, and its close button, on the screen.
        const QRect bar(window->frameGeometry().topLeft(), QSize(window->width(), kDrawnBar));
        EXPECT_TRUE(area().contains(bar));
        EXPECT_TRUE(area().contains(globalRect(closeButton(*window))));
    }
    // Opened again after the user moved it half off the screen, it comes back whole.
    chat->move(area().right() - 100, area().bottom() - 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frameOnX(*chat).topLeft() == chat->frameGeometry().topLeft(); }, 20000))
        << "the move reached the X server";
    local.showChat();
    EXPECT_TRUE(fitted(*chat));
}

// A window the window manager frames learns the height of its title bar only once framed: it is fitted again then,
// so the frame with its title bar fits too.
TEST_F(WindowFitX11, AWindowTheWindowManagerFramesIsFittedWithItsTitleBar) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zibo Meet"));
    window.setMinimumSize(300, 200);
    window.resize(area().size() + QSize(200, 200));
    ui::fitOnScreen(window, area(), ui::WindowPlace::centred);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().height() > window.height(); }, 20000))
        << "the window manager framed nothing";
    EXPECT_TRUE(fitted(window));
    EXPECT_EQ(window.frameGeometry().top(), area().top());
}

// The strip stays on top of tavlo's windows: on a small screen a window fitted to the whole area would have its foot
// (the welcome's "Başlayalım", the library's drop area) under it. Windows open beside it, and one already open when
// the strip shows moves out from under it.
TEST_F(WindowFitX11, WindowsOpenBesideTheStripAndMoveFromUnderItAsItShows) {
    QWidget early;
    early.setWindowTitle(QStringLiteral("Zibo Vude — İlk merhaba"));
    early.setMinimumSize(300, 200);
    early.resize(area().size());
    ui::fitOnScreen(early, *QGuiApplication::primaryScreen(), ui::WindowPlace::centred);
    early.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&early, 20'000));

    local.show();
    QWidget* strip = local.panel();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip, 20'000));
    const QRect band = strip->frameGeometry();
    ASSERT_TRUE(area().intersects(band));
    const QRect room = ui::windowRoom(*QGuiApplication::primaryScreen());
    EXPECT_FALSE(room.intersects(band));
    EXPECT_GT(room.height() * room.width(), area().height() * area().width() / 2);

    const auto clearOfStrip = [&](QWidget& window) {
        QRect seen;
        const bool clear = QTest::qWaitFor(
            [&] {
                seen = frameOnX(window);
                return seen == window.frameGeometry() && !seen.intersects(band);
            },
            5000);
        return clear ? ::testing::AssertionSuccess()
                     : ::testing::AssertionFailure()
                           << "the frame at " << seen.x() << ',' << seen.y() << ' ' << seen.width() << 'x'
                           << seen.height() << " meets the strip at " << band.x() << ',' << band.y() << ' '
                           << band.width() << 'x' << band.height();
    };
    EXPECT_TRUE(clearOfStrip(early));
    local.showChat();
    ASSERT_NE(local.chatWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.chatWindow(), 20'000));
    EXPECT_TRUE(clearOfStrip(*local.chatWindow()));
    local.showDrawerEditor();
    ASSERT_NE(local.editorWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.editorWindow(), 20'000));
    // The library's sidebar and list need more room than a 1024 by 768 screen at scale 2 leaves: they scroll.
    EXPECT_TRUE(clearOfStrip(*local.editorWindow()));

    // Each window whole in the room with its close button and its focused control, pictured as the user sees it.
    for (QWidget* window : {&early, local.chatWindow(), local.editorWindow()}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(room.contains(window->frameGeometry()));
        if (QWidget* close = window->findChild<QWidget*>(QStringLiteral("windowCloseButton"))) {
            EXPECT_TRUE(room.contains(globalRect(*close)));
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20'000));
        if (QWidget* focused = window->focusWidget()) {
            SCOPED_TRACE(focused->objectName().toStdString());
            EXPECT_TRUE(room.contains(shownPart(*focused))) << "the focused control is in view";
        }
        if (window != &early) {
            EXPECT_TRUE(picture(*window, window->objectName()));
        }
    }
    EXPECT_TRUE(pictureScreen(QStringLiteral("windows")));
}

// Each popover of the strip ends inside the screen, in X's device pixels, also where a fractional scale leaves the
// last logical pixel partly past the screen's edge (1024 by 768 at 1.5).
TEST_F(WindowFitX11, EveryPopoverOfTheStripEndsInsideTheScreen) {
    local.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel(), 20'000));
    auto* strip = local.panel()->findChild<ZiboVudeStrip*>();
    ASSERT_NE(strip, nullptr);
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(pointer.connection())).data;
    const QRect screen(0, 0, root->width_in_pixels, root->height_in_pixels);
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"Zibo Meet", [&] { bus.post(vudeNotifications::select, QVariant::fromValue(island::MokuIslandTab::meet)); }},
        {"Bildirimler",
         [&] { bus.post(vudeNotifications::select, QVariant::fromValue(island::MokuIslandTab::notifications)); }},
        {"Widget’lar", [&] { bus.post(vudeNotifications::toggleDay); }},
        {"Gelenler", [&] { strip->show(ZiboVudeDestination::drawer(QStringLiteral("inbox"))); }},
    };
    for (const auto& [name, open] : openings) {
        SCOPED_TRACE(name);
        bus.post(vudeNotifications::dismiss);
        open();
        VudePopover* popover = strip->popover();
        ASSERT_NE(popover, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popover, 20'000));
        QRect onX;
        const bool inside = QTest::qWaitFor(
            [&] {
                auto* geometry = xcb_get_geometry_reply(
                    pointer.connection(), xcb_get_geometry(pointer.connection(), xcb_window_t(popover->winId())),
                    nullptr);
                if (geometry == nullptr) return false;
                onX = QRect(pointer.onScreen(xcb_window_t(popover->winId()), {0, 0}),
                            QSize(geometry->width, geometry->height));
                std::free(geometry);
                return screen.contains(onX);
            },
            20'000);
        EXPECT_TRUE(inside) << "the popover at " << onX.x() << ',' << onX.y() << ' ' << onX.width() << 'x'
                            << onX.height() << " on a screen of " << screen.width() << 'x' << screen.height();
        // Whole in the screen's free area, in Qt's logical pixels too.
        EXPECT_TRUE(area().contains(popover->frameGeometry()));
        const QString pictureName = QStringLiteral("popover-") + QString::fromUtf8(name).section(u'’', 0, 0);
        EXPECT_TRUE(picture(*popover, pictureName.toLower().replace(u' ', u'-')));
        EXPECT_TRUE(pictureScreen(pictureName.toLower().replace(u' ', u'-')));
    }
}

}  // namespace
}  // namespace tavlo::vude::views
