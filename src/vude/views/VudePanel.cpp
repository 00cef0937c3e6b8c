#include "vude/views/VudePanel.h"

#include <QPainterPath>
#include <QRegion>

namespace tavlo::vude::views {

VudePanel::VudePanel(std::function<bool()> composited, QWidget* parent)
    : island::MokuNotchPanel(parent), composited_(std::move(composited)) {
    setObjectName(QStringLiteral("ZiboVudePanel"));
}

void VudePanel::setBody(double inset, double radius) {
    if (inset == inset_ && radius == radius_) return;
    inset_ = inset;
    radius_ = radius;
    updateShape();
}

void VudePanel::resizeEvent(QResizeEvent* event) {
    island::MokuNotchPanel::resizeEvent(event);
    updateShape();
}

void VudePanel::showEvent(QShowEvent* event) {
    island::MokuNotchPanel::showEvent(event);
    updateShape();
}

void VudePanel::updateShape() {
    if (composited_ && composited_()) {
        clearMask();
        return;
    }
    QPainterPath body;
    body.addRoundedRect(QRectF(rect()).adjusted(inset_, inset_, -inset_, -inset_), radius_, radius_);
    setMask(QRegion(body.toFillPolygon().toPolygon()));
}

}  // namespace tavlo::vude::views
