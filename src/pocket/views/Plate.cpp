#include "pocket/views/Plate.h"

#include <QPainter>

#include "ui/Plates.h"

namespace tavlo::pocket::views {

Plate::Plate(std::function<QColor()> colour, double radius, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), radius_(radius) {}

void Plate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPlate(painter, rect(), radius_, colour_());
}

}  // namespace tavlo::pocket::views
