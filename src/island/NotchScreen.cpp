#include "island/NotchScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavlo::island {

ScreenCoordinates ScreenCoordinates::current() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) return ScreenCoordinates(0);
    const QRect geometry = primary->geometry();
    return ScreenCoordinates(geometry.y() + geometry.height());
}

QRectF ScreenCoordinates::upward(const QRectF& qtRect) const {
    return {qtRect.x(), primaryBottom_ - (qtRect.y() + qtRect.height()), qtRect.width(), qtRect.height()};
}

// The same reflection in the other direction.
QRectF ScreenCoordinates::toQt(const QRectF& upwardRect) const {
    return upward(upwardRect);
}

QPointF ScreenCoordinates::upward(const QPointF& qtPoint) const {
    return {qtPoint.x(), primaryBottom_ - qtPoint.y()};
}

QPointF ScreenCoordinates::toQt(const QPointF& upwardPoint) const {
    return upward(upwardPoint);
}

NotchScreen notchScreen(const QScreen& screen, const ScreenCoordinates& coordinates) {
    NotchScreen result;
    result.name = screen.name();
    result.frame = coordinates.upward(QRectF(screen.geometry()));
    result.visibleFrame = coordinates.upward(QRectF(screen.availableGeometry()));
    return result;
}

}  // namespace tavlo::island
