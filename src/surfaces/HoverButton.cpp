#include "surfaces/HoverButton.h"

#include <QPainter>

#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::surfaces {

HoverButton::HoverButton(ui::Appearance& appearance, QWidget* parent)
    : QAbstractButton(parent), appearance_(appearance) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    ui::followScheme(*this, appearance_, [this] { update(); });
}

bool HoverButton::dark() const {
    return appearance_.dark();
}

bool HoverButton::event(QEvent* event) {
    const bool handled = QAbstractButton::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        ui::paintFocusRing(painter, rect(), focusRingRadius_, ui::colors::accentText(dark()));
    }
    return handled;
}

void HoverButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hover_ = true;
    update();
}

void HoverButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hover_ = false;
    update();
}

}  // namespace tavlo::surfaces
