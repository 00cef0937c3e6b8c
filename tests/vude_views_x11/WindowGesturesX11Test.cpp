#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleHints>
#include <QTest>

#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11WindowPinning.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"
#include "support/ScreenshotFolder.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboFocusCompanion.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude_views/VudeFixture.h"
#include "vude_views_x11/VudeX11Fixture.h"

namespace tavlo::vude::views {
namespace {

using namespace std::chrono_literals;

// The button events a widget is told of, with the X server's time of each, while this lives; and the button
// events the X server sent the program, to whichever of its windows.
class ButtonLog : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ButtonLog(QWidget* widget) : widget_(widget) {
        widget->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ButtonLog() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (widget_) widget_->removeEventFilter(this);
    }
    QStringList entries;
    QStringList fromX;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind != XCB_BUTTON_PRESS && kind != XCB_BUTTON_RELEASE) return false;
        const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
        const bool ours = widget_ && button->event == xcb_window_t(widget_->winId());
        fromX << QStringLiteral("%1 of %2 at %3 to %4")
                     .arg(kind == XCB_BUTTON_PRESS ? QStringLiteral("press") : QStringLiteral("release"))
                     .arg(button->detail)
                     .arg(button->time)
                     .arg(ours ? QStringLiteral("it") : QStringLiteral("window 0x%1").arg(button->event, 0, 16));
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        static const QHash<QEvent::Type, QString> names{{QEvent::MouseButtonPress, QStringLiteral("press")},
                                                        {QEvent::MouseButtonRelease, QStringLiteral("release")},
                                                        {QEvent::MouseButtonDblClick, QStringLiteral("double-click")}};
        if (names.contains(event->type())) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            entries << QStringLiteral("%1 of %2 holding %3 at %4")
                           .arg(names.value(event->type()))
                           .arg(int(mouse->button()))
                           .arg(int(mouse->buttons()))
                           .arg(mouse->timestamp());
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
};

// The vude's windows on a real X server with openbox and no compositing manager, handled with the pointer of
// another X client.
class WindowGesturesX11 : public ::testing::Test, public test::VudeX11Fixture {
protected:
    // Shown, exposed and left where the window manager put it.
    static bool settled(QWidget* window) {
        if (!QTest::qWaitForWindowExposed(window, 20'000)) return false;
        QPoint last = window->pos();
        return QTest::qWaitFor(
            [&] {
                QTest::qWait(50);
                const bool still = window->pos() == last;
                last = window->pos();
                return still;
            },
            5000);
    }
    // Whether the X server has the window where and as large as Qt has it: Qt takes a new geometry at once, the
    // window manager grants it a little later.
    bool placedByX(QWidget* window) {
        return QTest::qWaitFor(
            [&] {
                auto* reply = xcb_get_geometry_reply(pointer.connection(),
                                                     xcb_get_geometry(pointer.connection(), window->winId()), nullptr);
                if (reply == nullptr) return false;
                const QRect device(pointer.onScreen(window->winId(), {0, 0}), QSize(reply->width, reply->height));
                std::free(reply);
                return device ==
                       QRectF(QRectF(window->geometry()).topLeft() * ratio(), QSizeF(window->size()) * ratio())
                           .toRect();
            },
            5000);
    }
    QWidget* chat() {
        local.showChat();
        QWidget* window = local.chatWindow();
        return settled(window) ? window : nullptr;
    }
    // Whether the window goes anywhere within a second.
    static bool staysAt(QWidget* window, QPoint at) {
        return !QTest::qWaitFor([&] { return window->pos() != at; }, 1000);
    }
    // A click on the window, as the user's next click would be, after which no button is held: the next gesture
    // starts from there. (TheFirstClickAfterAMoveOrAResizeIsSeen makes no such click.)
    bool letGo(QWidget* window) {
        pointer.click(QPointF(window->mapToGlobal(window->rect().center())));
        return QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, 5000);
    }
    std::unique_ptr<ZiboFocusCompanion> focusCompanion() {
        return std::make_unique<ZiboFocusCompanion>(
            *preferences, platform::X11WindowPinning::shared(), compositingWatch,
            surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance});
    }
    // Two taps leave together, but a loaded X server stamps each when it gets to it, sometimes hundreds of
    // milliseconds apart: the test's double-click interval allows for that where a hand's would not need it. The
    // desktop's own interval is back once the returned guard goes.
    static auto allowingLoadedDoubleClicks() {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(1500);
        return qScopeGuard([hints, interval] { hints->setMouseDoubleClickInterval(interval); });
    }
    // Shown past its fade-in on the test's clock, exposed and left where the window manager put it.
    bool shown(ZiboFocusCompanion& companion) {
        companion.show();
        for (int i = 0; i < 40; ++i) clock.advance(16ms);
        return companion.panel() != nullptr && settled(companion.panel());
    }
    // A double-click on the companion's middle, past the double-click interval after any click before it; a
    // success once the companion has left (its send-away runs on the test's clock), else which step failed and the
    // buttons the companion's window was told of.
    ::testing::AssertionResult sentAwayByADoubleClick(ZiboFocusCompanion& companion) {
        QWidget* panel = companion.panel();
        if (!pointer.reach(QPointF(panel->mapToGlobal(panel->rect().center()))))
            return ::testing::AssertionFailure() << "the pointer never reached the companion";
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        ButtonLog told(panel);
        pointer.doubleTap();
        // The click comes in the desktop's time, the send-away then runs on the test's clock: that clock is moved on
        // by the send-away's length once the click has come, however few turns a busy machine gives a time-bound wait.
        const auto clicked = [&] {
            return told.entries.join(QLatin1Char(' ')).contains(QLatin1String("double-click"));
        };
        if (QTest::qWaitFor(clicked, 10000)) {
            for (int step = 0; step < 60 && companion.panel() != nullptr; ++step) {
                clock.advance(16ms);
                QCoreApplication::processEvents();
            }
            if (companion.panel() == nullptr) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "still there after a double-click; the window was told: "
               << told.entries.join(QStringLiteral(", ")).toStdString()
               << "; the X server sent: " << told.fromX.join(QStringLiteral(", ")).toStdString()
               << "; Qt holds buttons " << int(QGuiApplication::mouseButtons());
    }
    double ratio() const { return QGuiApplication::primaryScreen()->devicePixelRatio(); }
    QString shotName(const char* name) const {
        return QDir(tavlo::test::screenshotFolder())
            .filePath(QString::fromLatin1(name) + (ratio() > 1 ? "@2x.png" : ".png"));
    }
    QImage grab(const QRect& frame) const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .toImage();
    }
    QColor pixel(const QImage& shot, QPointF logical) const { return shot.pixelColor((logical * ratio()).toPoint()); }
};

// A tap on the drawn title bar (pressed and let go at once, as a touchpad does) leaves the window where it is while
// the pointer goes on; a drag moves it, and it stays when the button is up.
TEST_F(WindowGesturesX11, ATapOnTheTitleBarLeavesTheWindowAndADragMovesIt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    QWidget* window = chat();
    ASSERT_NE(window, nullptr);
    const QPoint start = window->pos();
    const QPointF bar = QPointF(window->mapToGlobal(QPoint(window->width() / 2, 14)));
    ASSERT_TRUE(pointer.reach(bar));
    pointer.tap();
    for (int step = 1; step <= 10; ++step) {
        pointer.moveTo(bar + QPointF(12, 8) * step);
        QTest::qWait(20);
    }
    EXPECT_TRUE(staysAt(window, start)) << "followed the pointer to " << window->x() << "," << window->y();

    const auto moved = [&] { return window->x() - start.x() > 60 && window->y() - start.y() > 30; };
    pointer.drag(bar, bar + QPointF(90, 60), moved);
    ASSERT_TRUE(QTest::qWaitFor(moved, 20000)) << window->x() << "," << window->y();
    ASSERT_TRUE(letGo(window));
    // The window manager's answers to the drag's last moves may still be on their way.
    ASSERT_TRUE(placedByX(window) && settled(window));
    const QPoint dropped = window->pos();
    pointer.moveTo(bar + QPointF(-60, -40));
    EXPECT_TRUE(staysAt(window, dropped));
}

// The corner's band resizes the window through the window manager; shrunk past its minimum, it stops there.
TEST_F(WindowGesturesX11, ACornerDragResizesTheWindowDownToItsMinimum) {
    QWidget* window = chat();
    ASSERT_NE(window, nullptr);
    // Small enough for the screen also at a device pixel ratio of 2 (640 × 512).
    window->setGeometry(20, 20, 500, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == QRect(20, 20, 500, 400); }, 20000));
    const QSize start = window->size();
    const QPointF corner = QPointF(window->mapToGlobal(QPoint(window->width() - 3, window->height() - 3)));
    const auto grownBy = [&] { return window->size() == start + QSize(80, 50); };
    pointer.drag(corner, corner + QPointF(80, 50), grownBy);
    EXPECT_TRUE(QTest::qWaitFor(grownBy, 20000)) << window->width() << "×" << window->height();
    ASSERT_TRUE(letGo(window));

    const QPointF grown = QPointF(window->mapToGlobal(QPoint(window->width() - 3, window->height() - 3)));
    const auto atMinimum = [&] { return window->size() == QSize(480, 268); };
    pointer.drag(grown, QPointF(40, 40), atMinimum);
    EXPECT_TRUE(QTest::qWaitFor(atMinimum, 20000)) << window->width() << "×" << window->height();
    EXPECT_EQ(window->pos(), QPoint(20, 20)) << "the top-left corner stays";
    EXPECT_TRUE(letGo(window));
}

// A double-click sends the companion away, every time; a tap leaves it where it is.
TEST_F(WindowGesturesX11, TheCompanionLeavesOnEachDoubleClickAndStaysAfterATap) {
    const auto owned = focusCompanion();
    ZiboFocusCompanion& companion = *owned;
    const auto restore = allowingLoadedDoubleClicks();
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(shown(companion));
        EXPECT_TRUE(sentAwayByADoubleClick(companion));
    }

    ASSERT_TRUE(shown(companion));
    QWidget* panel = companion.panel();
    const QPoint start = panel->pos();
    const QPointF middle = QPointF(panel->mapToGlobal(panel->rect().center()));
    ASSERT_TRUE(pointer.reach(middle));
    pointer.tap();
    for (int step = 1; step <= 10; ++step) {
        pointer.moveTo(middle - QPointF(15, 10) * step);
        QTest::qWait(20);
    }
    EXPECT_TRUE(staysAt(panel, start)) << "followed the pointer to " << panel->x() << "," << panel->y();
}

// A drag let go at once moves the window by as far as the pointer went, and the very next click or double-click
// is the user's: the companion leaves on a double-click right after it was dragged, and the chat window closes on
// one click of its close button right after a move or a resize.
TEST_F(WindowGesturesX11, TheFirstClickAfterAMoveOrAResizeIsSeen) {
    const auto owned = focusCompanion();
    ZiboFocusCompanion& companion = *owned;
    const auto restore = allowingLoadedDoubleClicks();
    for (const QPointF by : {QPointF(-60, -40), QPointF(-30, 50), QPointF(45, -35)}) {
        SCOPED_TRACE(by.x());
        ASSERT_TRUE(shown(companion));
        QWidget* panel = companion.panel();
        const QPoint start = panel->pos();
        const QPointF middle = QPointF(panel->mapToGlobal(panel->rect().center()));
        pointer.dragAndLetGo(middle, middle + by);
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->pos() == start + by.toPoint(); }, 20000))
            << panel->x() << "," << panel->y();
        EXPECT_TRUE(sentAwayByADoubleClick(companion));
        if (companion.panel() != nullptr) companion.hide(false);
    }

    // Small enough for the screen also at a device pixel ratio of 2 (640 × 512), its close button on it.
    const auto placedChat = [&] {
        QWidget* window = chat();
        if (window == nullptr) return window;
        window->setGeometry(20, 20, 500, 400);
        return placedByX(window) ? window : nullptr;
    };
    QWidget* window = placedChat();
    ASSERT_NE(window, nullptr);
    const auto closeWithOneClick = [&](const char* after) {
        SCOPED_TRACE(after);
        // Qt has the new place and size at once; the click goes where the X server has the window.
        ASSERT_TRUE(placedByX(window));
        auto* close = window->findChild<QWidget*>(QStringLiteral("windowCloseButton"));
        ASSERT_NE(close, nullptr);
        pointer.click(QPointF(close->mapToGlobal(close->rect().center())));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 20000));
    };
    const QPoint start = window->pos();
    const QPointF bar = QPointF(window->mapToGlobal(QPoint(window->width() / 2, 14)));
    pointer.dragAndLetGo(bar, bar + QPointF(40, 30));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->pos() == start + QPoint(40, 30); }, 20000))
        << window->x() << "," << window->y();
    closeWithOneClick("a move");

    window = placedChat();
    ASSERT_NE(window, nullptr);
    const QSize size = window->size();
    const QPointF corner = QPointF(window->mapToGlobal(QPoint(window->width() - 3, window->height() - 3)));
    pointer.dragAndLetGo(corner, corner + QPointF(60, 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == size + QSize(60, 40); }, 20000))
        << window->width() << "×" << window->height();
    closeWithOneClick("a resize");
}

// Without a compositing manager the popover and the companion are cut to their outlines and paint opaque, so
// what lies beneath shows around them instead of black; under one they are translucent again, and cut again
// once it has gone.
TEST_F(WindowGesturesX11, WithoutACompositorPopoverAndCompanionAreCutToTheirOutlines) {
    ASSERT_FALSE(compositingWatch.composited());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    tavlo::test::InputFixtureProcess beneath(QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                             QStringLiteral("Alt"), screen, Qt::white);
    ASSERT_TRUE(beneath.waitUntilReady());
    local.show();
    ASSERT_TRUE(settled(local.panel()));
    bus.post(vudeNotifications::toggleDay);
    auto* strip = local.panel()->findChild<ZiboVudeStrip*>();
    VudePopover* popover = strip->popover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(settled(popover));
    ZiboFocusCompanion companion(*preferences, platform::X11WindowPinning::shared(), compositingWatch,
                                 surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance});
    companion.show();
    for (int i = 0; i < 40; ++i) clock.advance(16ms);
    ASSERT_TRUE(settled(companion.panel()));
    QWidget* panel = companion.panel();
    const QColor body = popover->palette().color(QPalette::Window);

    // The X server and the window manager draw in their own time, which no event announces: the screen is read
    // until it shows what is wanted, and what it showed last is checked.
    const auto cut = [&](const char* state) {
        SCOPED_TRACE(state);
        QImage popoverShot;
        QImage companionShot;
        const auto shows = [&] {
            popoverShot = grab(popover->geometry());
            companionShot = grab(panel->geometry());
            return pixel(popoverShot, {popover->width() / 2.0, 20}) == body &&
                   pixel(popoverShot, {1, 1}) == QColor(Qt::white) && pixel(companionShot, {2, 2}) == QColor(Qt::white);
        };
        EXPECT_TRUE(QTest::qWaitFor(shows, 10000)) << "the cut windows never showed the desktop beyond them";
        // The popover: its body, and the desktop beneath in its rounded corner.
        EXPECT_EQ(pixel(popoverShot, {popover->width() / 2.0, 20}), body);
        EXPECT_EQ(pixel(popoverShot, {1, 1}), QColor(Qt::white));
        // The companion: the desktop beyond its rounded corner, never black.
        EXPECT_EQ(pixel(companionShot, {2, 2}), QColor(Qt::white));
        return std::pair(popoverShot, companionShot);
    };
    const auto [popoverShot, companionShot] = cut("no compositor");
    EXPECT_FALSE(popover->mask().isEmpty());
    EXPECT_FALSE(panel->mask().isEmpty());
    // The companion stands on its opaque tile.
    EXPECT_EQ(pixel(companionShot, {ZiboFocusCompanion::side / 2, 4}), body);
    popoverShot.save(shotName("vude-popover-no-compositor-x11"));
    companionShot.save(shotName("focus-companion-no-compositor-x11"));

    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return compositingWatch.composited(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover->mask().isEmpty() && panel->mask().isEmpty(); }, 20000));
    // Translucent again: the desktop shows where the tile was, once the compositor has drawn it.
    QImage translucent;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            translucent = grab(panel->geometry());
            return pixel(translucent, {ZiboFocusCompanion::side / 2, 4}) == QColor(Qt::white);
        },
        10000))
        << "the compositor never drew the desktop through the companion";
    EXPECT_EQ(pixel(translucent, {ZiboFocusCompanion::side / 2, 4}), QColor(Qt::white));
    translucent.save(shotName("focus-companion-compositor-x11"));

    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compositingWatch.composited(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popover->mask().isEmpty() && !panel->mask().isEmpty(); }, 20000));
    cut("the compositor has gone");
}

}  // namespace
}  // namespace tavlo::vude::views
