#include "launcher/views/ReadableIcon.h"

#include <QPainter>

namespace tavlo::launcher::views {

ReadableIcon::ReadableIcon(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
}

void ReadableIcon::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

QPixmap ReadableIcon::render(const QIcon& icon, QSize size, qreal devicePixelRatio, const QColor& primary) {
    if (icon.isNull() || size.isEmpty()) return {};
    // Scale the best source image to fit, never past the frame, keeping the aspect ratio.
    const QList<QSize> available = icon.availableSizes();
    QSize source = available.isEmpty() ? size * devicePixelRatio : available.last();
    for (const QSize& candidate : available) {
        if (candidate.width() >= size.width() * devicePixelRatio) {
            source = candidate;
            break;
        }
    }
    QPixmap pixmap = icon.pixmap(source).scaled(size * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    if (icon.isMask()) {
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(), pixmap.size()), primary);
    }
    return pixmap;
}

void ReadableIcon::paintEvent(QPaintEvent*) {
    const QPixmap pixmap = render(icon_, size(), devicePixelRatioF(), palette().color(QPalette::WindowText));
    if (pixmap.isNull()) return;
    QPainter painter(this);
    const QSize drawn = pixmap.size() / pixmap.devicePixelRatio();
    painter.drawPixmap(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), pixmap);
}

}  // namespace tavlo::launcher::views
