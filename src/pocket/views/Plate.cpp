#include "pocket/views/Plate.h"

#include <QPainter>

#include "settings/kit/KitPainting.h"

namespace tavlo::pocket::views {

Plate::Plate(std::function<QColor()> colour, double radius, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), radius_(radius) {}

void Plate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    painter.fillPath(radius_ < 0 ? settings::kit::capsule(area) : settings::kit::continuousRoundedRect(area, radius_),
                     colour_());
}

}  // namespace tavlo::pocket::views
