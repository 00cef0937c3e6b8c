#include "launcher/views/Look.h"

#include <QPainter>
#include <QWidget>

namespace tavlo::launcher::views {

QFont captionFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

QFont sizedFont(const QWidget* widget, int pixelSize, QFont::Weight weight) {
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void useSecondaryColor(QWidget* widget, double alpha) {
    QPalette palette = widget->palette();
    // The placeholder colour may itself be the text colour made transparent;
    // keep that transparency, or secondary text would read as primary.
    QColor color = palette.color(QPalette::PlaceholderText);
    color.setAlphaF(color.alphaF() * float(alpha));
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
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
