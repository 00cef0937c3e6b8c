#include "surfaces/SurfaceText.h"

#include <QLabel>

#include "ui/Typography.h"

namespace tavlo::surfaces {

QLabel* textLabel(const QString& text, double points, QFont::Weight weight, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(ui::font(points, weight));
    setTextColour(*label, colour);
    return label;
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace tavlo::surfaces
