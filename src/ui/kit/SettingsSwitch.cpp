#include "ui/kit/SettingsSwitch.h"

#include <QPainter>

#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void SettingsSwitch::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    update();
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(QPointF(focusMargin, focusMargin), QSizeF(size)), on_, isEnabled());
    if (hasFocus()) ui::paintFocusRing(painter, rect(), -1, ZiboUI::accentText());
}

void SettingsSwitch::paint(QPainter& painter, const QRectF& track, bool on, bool enabled) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(enabled ? 1.0 : 0.5);
    painter.fillPath(ui::capsule(track), on ? ZiboUI::accent() : withOpacity(SettingsTheme::contrast(), 0.16));
    const double knob = track.height() - 4;
    const double x = on ? track.right() - 2 - knob : track.left() + 2;
    // The knob stays white on black in both schemes, as a physical switch would.
    painter.setPen(QPen(ui::colors::ink(false, 0.12), 0.5));
    painter.setBrush(ui::colors::ink(true));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    painter.restore();
}

}  // namespace tavlo::ui::kit
