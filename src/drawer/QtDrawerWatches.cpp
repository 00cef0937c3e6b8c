#include "drawer/QtDrawerWatches.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "core/Preferences.h"
#include "platform/PointerWatch.h"

namespace tavlo::drawer {

QtDrawerWatches::QtDrawerWatches(platform::PointerWatch& pointer, core::Preferences& preferences, QObject* parent)
    : QObject(parent), pointer_(pointer), preferences_(preferences) {}

void QtDrawerWatches::watchGlobalPresses(std::function<void(const InputEvent&)> handler) {
    connect(&pointer_, &platform::PointerWatch::pressed, this, [handler](QPointF position) {
        // The desktop reports every press, this program's too; those reach the local rules as well.
        InputEvent event{.kind = InputEvent::Kind::globalPress};
        event.overOwnWindow = QGuiApplication::topLevelAt(position.toPoint()) != nullptr;
        handler(event);
    });
    pointer_.watchPresses();
}

void QtDrawerWatches::watchLocalEvents(std::function<bool(const InputEvent&)> handler) {
    local_ = std::move(handler);
    QCoreApplication::instance()->installEventFilter(this);
}

bool QtDrawerWatches::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress) return false;
    // Each event passes its window first and then its widget: the window's pass counts.
    const bool window = watched->isWindowType();
    if (!window && watched->isWidgetType()) return false;
    const QWindow* target = window ? static_cast<QWindow*>(watched) : nullptr;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return local_({.kind = InputEvent::Kind::keyPress, .escape = key->key() == Qt::Key_Escape, .window = target});
    }
    const auto button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) return false;
    return local_({.kind = InputEvent::Kind::localPress, .window = target, .hasWindow = target != nullptr});
}

void QtDrawerWatches::watchScreens(std::function<void()> handler) {
    const auto follow = [this, handler](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [handler] { handler(); });
        connect(screen, &QScreen::availableGeometryChanged, this, [handler] { handler(); });
    };
    for (QScreen* screen : QGuiApplication::screens()) follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [follow, handler](QScreen* screen) {
        follow(screen);
        handler();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [handler] { handler(); });
}

void QtDrawerWatches::watchPreferences(std::function<void()> handler) {
    connect(&preferences_, &core::Preferences::changed, this, [handler] { handler(); });
}

}  // namespace tavlo::drawer
