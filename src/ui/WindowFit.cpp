#include "ui/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tavlo::ui {
namespace {

// A span of `length` that starts at `start` moved into [low, high): the low end wins where it does not fit.
int keptInside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// The title bar and borders around the window's content; nothing until the window manager has framed it.
QSize decorations(const QWidget& window) {
    return window.frameGeometry().size() - window.size();
}

void fitNow(QWidget& window, const QRect& area, WindowPlace place) {
    const QSize frame = decorations(window);
    const QSize least = QLayout::closestAcceptableSize(&window, QSize(0, 0)) + frame;
    std::optional<QPoint> origin;
    if (place == WindowPlace::asPlaced) origin = window.frameGeometry().topLeft();
    const QRect fitted = fittedFrame(window.size() + frame, least, area, origin);
    window.resize(fitted.size() - frame);
    // A top-level widget's position is its frame's.
    window.move(fitted.topLeft());
}

// Fits the window again when its frame's decorations change: when the window manager frames it. A window fitted to
// a screen's room is fitted again as it shows where that room changed since (the strip showed meanwhile).
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("tavloFrameWatch"));
        window.installEventFilter(this);
    }
    // Fits into `area`, or into the room for tavlo's windows on `screen` where there is one.
    void fit(const QRect& area, WindowPlace place, const QScreen* screen = nullptr) {
        place_ = place;
        screen_ = screen;
        area_ = area;
        framed_ = decorations(window_);
        fitNow(window_, area, place);
    }
    // Fitted to a screen's room for tavlo's windows, which the band's keeper narrows.
    bool toRoom() const { return screen_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != &window_ || !window_.isVisible() ||
            (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show))
            return false;
        const QRect area = screen_ ? windowRoom(*screen_) : area_;
        if (decorations(window_) != framed_ || (type == QEvent::Show && area != area_)) {
            framed_ = decorations(window_);
            area_ = area;
            fitNow(window_, area_, place_);
        }
        return false;
    }

private:
    QWidget& window_;
    QRect area_;
    WindowPlace place_ = WindowPlace::centred;
    QPointer<const QScreen> screen_;
    QSize framed_;
};

FrameWatch* frameWatch(QWidget& window) {
    return window.findChild<FrameWatch*>(QStringLiteral("tavloFrameWatch"), Qt::FindDirectChildrenOnly);
}

// The screen that holds most of `frame`; the one nearest its middle where it lies on none.
QScreen* screenMostUnder(const QRect& frame) {
    QScreen* most = nullptr;
    qint64 mostArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(frame);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > mostArea) {
            most = screen;
            mostArea = area;
        }
    }
    if (most != nullptr) return most;
    const QPoint middle = frame.center();
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const qint64 dx = std::max({geometry.left() - middle.x(), 0, middle.x() - geometry.right()});
        const qint64 dy = std::max({geometry.top() - middle.y(), 0, middle.y() - geometry.bottom()});
        if (dx * dx + dy * dy < nearest) {
            most = screen;
            nearest = dx * dx + dy * dy;
        }
    }
    return most;
}

// A screen that goes away (a monitor unplugged) or shrinks leaves the windows that stood on it where they were, partly
// or wholly off the screens that remain: each is fitted again, as placed, into the screen it now lies most on. Once
// Qt has handed the windows to the remaining screens, on the next turn.
class ScreenLossWatch : public QObject {
public:
    ScreenLossWatch() : QObject(qApp) {
        for (QScreen* screen : QGuiApplication::screens()) follow(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenLossWatch::follow);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenLossWatch::refitSoon);
    }

private:
    void follow(QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &ScreenLossWatch::refitSoon);
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenLossWatch::refitSoon);
    }
    void refitSoon() {
        if (std::exchange(refitAsked_, true)) return;
        QMetaObject::invokeMethod(this, &ScreenLossWatch::refit, Qt::QueuedConnection);
    }
    void refit() {
        refitAsked_ = false;
        QRegion screens;
        for (const QScreen* screen : QGuiApplication::screens()) screens += availableArea(*screen);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            FrameWatch* watch = frameWatch(*window);
            const QRect frame = window->frameGeometry();
            if (watch == nullptr || !window->isVisible() || QRegion(frame).subtracted(screens).isEmpty()) continue;
            QScreen* screen = screenMostUnder(frame);
            if (screen == nullptr) continue;
            if (watch->toRoom()) {
                watch->fit(windowRoom(*screen), WindowPlace::asPlaced, screen);
            } else {
                watch->fit(availableArea(*screen), WindowPlace::asPlaced);
            }
        }
    }

    bool refitAsked_ = false;
};

FrameWatch& watchedFrame(QWidget& window) {
    static bool screensFollowed = false;
    if (!std::exchange(screensFollowed, true)) new ScreenLossWatch;
    FrameWatch* watch = frameWatch(window);
    return watch != nullptr ? *watch : *new FrameWatch(window);
}

QPointer<QWidget>& bandKeeper() {
    static QPointer<QWidget> keeper;
    return keeper;
}

// Moves tavlo's windows that were fitted to a screen's room out from under the band: one opened before the
// keeper showed, or left where the keeper now stands, would otherwise have its foot hidden.
void clearBand() {
    const QWidget* keeper = bandKeeper();
    if (keeper == nullptr || !keeper->isVisible()) return;
    const QRect band = keeper->frameGeometry();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        FrameWatch* watch = frameWatch(*window);
        if (watch == nullptr || !watch->toRoom() || window == keeper || !window->isVisible() ||
            window->screen() == nullptr || !window->frameGeometry().intersects(band))
            continue;
        watch->fit(windowRoom(*window->screen()), WindowPlace::asPlaced, window->screen());
    }
}

// Clears the band each time its keeper shows, moves or changes size.
class BandWatch : public QObject {
public:
    explicit BandWatch(QWidget& keeper) : QObject(&keeper) {
        setObjectName(QStringLiteral("tavloBandWatch"));
        keeper.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) clearBand();
        return false;
    }
};

}  // namespace

QRect fittedFrame(QSize wanted, QSize least, const QRect& area, std::optional<QPoint> origin) {
    const QSize size = wanted.boundedTo(area.size()).expandedTo(least);
    const QPoint start = origin.value_or(
        area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2));
    return {QPoint(keptInside(start.x(), size.width(), area.left(), area.left() + area.width()),
                   keptInside(start.y(), size.height(), area.top(), area.top() + area.height())),
            size};
}

void fitOnScreen(QWidget& window, const QRect& area, WindowPlace place) {
    watchedFrame(window).fit(area, place);
}

void keepClearOf(QWidget* window) {
    QPointer<QWidget>& keeper = bandKeeper();
    if (keeper) delete keeper->findChild<BandWatch*>(QStringLiteral("tavloBandWatch"));
    keeper = window;
    if (window == nullptr) return;
    new BandWatch(*window);
    clearBand();
}

QRect roomBeside(const QRect& area, const QRect& band) {
    if (!area.intersects(band)) return area;
    QRect before = area;
    QRect after = area;
    // A band lying along the screen leaves room above and below it; one standing up, room on either side.
    if (band.width() >= band.height()) {
        before.setBottom(band.top() - 1);
        after.setTop(band.bottom() + 1);
    } else {
        before.setRight(band.left() - 1);
        after.setLeft(band.right() + 1);
    }
    const auto extent = [](const QRect& room) { return room.isEmpty() ? 0 : room.width() * room.height(); };
    const QRect room = extent(before) >= extent(after) ? before : after;
    // A band across the whole area leaves nothing beside it: the windows keep the area rather than vanish.
    return room.isEmpty() ? area : room;
}

QRect availableArea(const QScreen& screen) {
    const qreal ratio = screen.devicePixelRatio();
    const auto whole = [ratio](int logical) {
        const qreal device = logical * ratio;
        if (device == std::floor(device)) return logical;
        // The fewest device pixels that round to `logical`, and the whole logical pixels they hold.
        return int(std::floor(std::ceil((logical - 0.5) * ratio) / ratio));
    };
    QRect area = screen.availableGeometry();
    area.setSize(QSize(whole(area.width()), whole(area.height())));
    return area;
}

QRect windowRoom(const QScreen& screen) {
    const QRect area = availableArea(screen);
    const QWidget* keeper = bandKeeper();
    if (keeper == nullptr || !keeper->isVisible() || keeper->screen() != &screen) return area;
    return roomBeside(area, keeper->frameGeometry());
}

void fitOnScreen(QWidget& window, const QScreen& screen, WindowPlace place) {
    watchedFrame(window).fit(windowRoom(screen), place, &screen);
}

}  // namespace tavlo::ui
