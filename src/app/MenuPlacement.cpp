#include "app/MenuPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/linux/LogicalPixels.h"
#include "platform/linux/SwayWorkArea.h"

namespace tavlo::app {

QPoint menuPlaceClearOfPanels(QPoint click, QSize size, const QRect& workArea) {
    QPoint place = click;
    if (click.y() < workArea.top()) {
        place.setY(workArea.top());
    } else if (click.y() > workArea.bottom()) {
        place.setY(workArea.bottom() + 1 - size.height());
    }
    if (click.x() < workArea.left()) {
        place.setX(workArea.left());
    } else if (click.x() > workArea.right()) {
        place.setX(workArea.right() + 1 - size.width());
    }
    return place;
}

QRect workAreaAt(QPoint at) {
    if (const auto sway = platform::swayWorkArea(platform::devicePosition(at).toPoint()))
        return platform::logicalRect(*sway);
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(at, QSize(1, 1));
}

}  // namespace tavlo::app
