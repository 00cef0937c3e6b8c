#include "vude/views/VudePanel.h"

#include "ui/kit/WindowOutline.h"

namespace tavlo::vude::views {

VudePanel::VudePanel(platform::CompositingWatch& compositing, QWidget* parent) : island::MokuNotchPanel(parent) {
    setObjectName(QStringLiteral("ZiboVudePanel"));
    outline_ = new ui::kit::WindowOutline(this, compositing, [this] {
        QPainterPath body;
        body.addRoundedRect(QRectF(rect()).adjusted(inset_, inset_, -inset_, -inset_), radius_, radius_);
        return body;
    });
}

void VudePanel::setBody(double inset, double radius) {
    if (inset == inset_ && radius == radius_) return;
    inset_ = inset;
    radius_ = radius;
    outline_->refresh();
}

bool VudePanel::opaque() const {
    return outline_->opaque();
}

}  // namespace tavlo::vude::views
