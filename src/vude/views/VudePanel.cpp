#include "vude/views/VudePanel.h"

#include <QEvent>
#include <QWindow>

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

void VudePanel::takeKeyboard() {
    // Only the window's hint changes: the panel's flags set again would hide it.
    if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    activateWindow();
}

bool VudePanel::event(QEvent* event) {
    // Given up, the keyboard is refused again, so a click on the strip leaves it in the program the user types in.
    if (event->type() == QEvent::WindowDeactivate)
        if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    return island::MokuNotchPanel::event(event);
}

}  // namespace tavlo::vude::views
