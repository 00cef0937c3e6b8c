#include "surfaces/InkWash.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::surfaces {

InkWash::InkWash(ui::Appearance& appearance, double opacity, double radius, QWidget* parent)
    : QWidget(parent), appearance_(appearance), opacity_(opacity), radius_(radius) {
    ui::followScheme(*this, appearance_, [this] { update(); });
}

void InkWash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(path, ui::colors::ink(appearance_.dark(), opacity_));
}

}  // namespace tavlo::surfaces
