#include "surfaces/IslandReveal.h"

#include <QPainter>
#include <algorithm>

#include "ui/SoftShadow.h"

namespace tavlo::surfaces {

namespace {

// Paints `content` with the effect of `progress` into `painter` with its
// top-left corner at `origin` (logical coordinates).
void paintRevealed(QPainter& painter, const QImage& content, QPointF origin, double progress) {
    const double ratio = content.devicePixelRatio();
    const QImage source = ui::blurred(content, 8 * (1 - progress));
    const QSizeF logical = QSizeF(content.size()) / ratio;
    const double scale = 0.94 + 0.06 * progress;
    painter.save();
    painter.setOpacity(painter.opacity() * progress);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(origin.x() + logical.width() / 2, origin.y() - 6 * (1 - progress));
    painter.scale(scale, scale);
    painter.drawImage(QRectF(-logical.width() / 2, 0, logical.width(), logical.height()), source);
    painter.restore();
}

}  // namespace

IslandReveal::IslandReveal(double progress, QObject* parent)
    : QGraphicsEffect(parent), progress_(std::clamp(progress, 0.0, 1.0)) {}

void IslandReveal::setProgress(double progress) {
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == progress_) return;
    progress_ = progress;
    update();
}

QImage IslandReveal::apply(const QImage& content, double progress) {
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress >= 1) return content;
    QImage result(content.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(content.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paintRevealed(painter, content, QPointF(), progress);
    painter.end();
    return result;
}

void IslandReveal::draw(QPainter* painter) {
    if (progress_ >= 1) return drawSource(painter);
    if (progress_ <= 0) return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    paintRevealed(*painter, pixmap.toImage(), offset, progress_);
}

}  // namespace tavlo::surfaces
