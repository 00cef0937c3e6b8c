#include "vude/views/VudePanel.h"

#include <QEvent>

#include "platform/WindowKeyboard.h"

#include "ui/kit/WindowOutline.h"

namespace tavlo::vude::views {

VudePanel::VudePanel(platform::CompositingWatch& compositing, platform::WindowKeyboard& keyboard, QWidget* parent)
    : island::MokuNotchPanel(parent), keyboard_(keyboard) {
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
    // Taken straight rather than asked of the window manager: its answer would come after the popover the keyboard
    // leaves has gone, when its own choice of a window to focus races it.
    keyboard_.setTakesKeyboard(quint32(winId()), true);
    keyboard_.focus(quint32(winId()));
}

bool VudePanel::event(QEvent* event) {
    // Given up, the keyboard is refused again, so a click on the strip leaves it in the program the user types in.
    if (event->type() == QEvent::WindowDeactivate) keyboard_.setTakesKeyboard(quint32(winId()), false);
    return island::MokuNotchPanel::event(event);
}

}  // namespace tavlo::vude::views
