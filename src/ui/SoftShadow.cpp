#include "ui/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tavlo::ui {

QImage blurred(const QImage& image, double radius) {
    const double pixels = radius * image.devicePixelRatio();
    if (pixels < 0.5) return image;
    // Shrinking and growing back with smooth scaling: cheap, and close enough
    // to a Gaussian for shadows, glows and transitions.
    const double factor = std::clamp(1.0 / pixels, 0.05, 1.0);
    const QSize small = (QSizeF(image.size()) * factor).toSize().expandedTo(QSize(1, 1));
    QImage result = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

void paintSoftShadow(QPainter& painter, const QImage& shape, QPointF origin, double radius) {
    const QImage soft = blurred(shape, radius);
    painter.drawImage(QRectF(origin, QSizeF(soft.size()) / soft.devicePixelRatio()), soft);
}

void paintPathShadow(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius, QPointF offset) {
    if (colour.alpha() == 0) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double margin = radius * 2;
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    QImage image((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter shape(&image);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.translate(-bounds.topLeft());
    shape.fillPath(path, colour);
    shape.end();
    paintSoftShadow(painter, image, bounds.topLeft() + offset, radius);
}

}  // namespace tavlo::ui
