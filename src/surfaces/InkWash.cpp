#include "surfaces/InkWash.h"

#include <QPainter>
#include <QPainterPath>

#include "surfaces/SurfaceAppearance.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {

InkWash::InkWash(SurfaceAppearance& appearance, double opacity, double radius, QWidget* parent)
    : QWidget(parent), appearance_(appearance), opacity_(opacity), radius_(radius) {
    connect(&appearance_, &SurfaceAppearance::changed, this, qOverload<>(&QWidget::update));
}

void InkWash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(path, ui::colors::ink(appearance_.dark(), opacity_));
}

}  // namespace tavlo::surfaces
