#include "surfaces/HoverButton.h"

#include "ui/Appearance.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::surfaces {

HoverButton::HoverButton(ui::Appearance& appearance, QWidget* parent)
    : QAbstractButton(parent), appearance_(appearance) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    ui::followScheme(*this, appearance_, [this] { update(); });
}

bool HoverButton::dark() const {
    return appearance_.dark();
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
