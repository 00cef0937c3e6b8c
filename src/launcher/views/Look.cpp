#include "launcher/views/Look.h"

#include <QPainter>
#include <QWidget>

namespace tavlo::launcher::views {

QFont sizedFont(const QWidget* widget, int pixelSize, QFont::Weight weight) {
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor primaryColor(const QWidget& widget, double alpha) {
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(float(alpha));
    return color;
}

void fillRounded(QPainter& painter, const QRectF& area, double cornerRadius, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(area, cornerRadius, cornerRadius);
    painter.restore();
}

}  // namespace tavlo::launcher::views
