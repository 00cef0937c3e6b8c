#include "platform/linux/LogicalPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace tavlo::platform {

namespace {

struct ScreenPixels {
    QPointF origin;  // the same in both spaces
    qreal ratio = 1;
};

// The screen whose area, in the space `logical` says, holds the point.
ScreenPixels screenAt(QPointF point, bool logical) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        const QSizeF size = logical ? QSizeF(geometry.size()) : QSizeF(geometry.size()) * ratio;
        if (QRectF(geometry.topLeft(), size).contains(point)) return {geometry.topLeft(), ratio};
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return {QPointF(), primary ? primary->devicePixelRatio() : 1.0};
}

}  // namespace

QPointF logicalPosition(QPointF device) {
    const ScreenPixels screen = screenAt(device, false);
    return screen.origin + (device - screen.origin) / screen.ratio;
}

QPointF devicePosition(QPointF logical) {
    const ScreenPixels screen = screenAt(logical, true);
    return screen.origin + (logical - screen.origin) * screen.ratio;
}

QRect logicalRect(const QRect& device) {
    const qreal ratio = screenAt(device.topLeft(), false).ratio;
    return QRectF(logicalPosition(device.topLeft()), QSizeF(device.size()) / ratio).toAlignedRect();
}

QMargins logicalMargins(const QMargins& margins, const QRect& device) {
    const qreal ratio = screenAt(device.topLeft(), false).ratio;
    const auto up = [ratio](int value) { return qCeil(value / ratio); };
    return {up(margins.left()), up(margins.top()), up(margins.right()), up(margins.bottom())};
}

}  // namespace tavlo::platform
