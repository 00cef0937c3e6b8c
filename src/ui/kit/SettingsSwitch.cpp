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
    // The lime track hardly differs from a grey card, nor the white knob from the lime: the track is outlined
    // (in the accent's ink while on, the secondary colour while off) and the knob edged in a dark line, each at
    // least 3:1 against what lies beside it, so on and off read by more than the knob's side.
    ui::paintPlate(painter, track, -1, on ? ZiboUI::accent() : withOpacity(SettingsTheme::contrast(), 0.16),
                   on ? ZiboUI::accentText() : SettingsTheme::secondary(), 1);
    const double knob = track.height() - 4;
    const double x = on ? track.right() - 2 - knob : track.left() + 2;
    // The knob stays white on black in both schemes, as a physical switch would.
    painter.setPen(QPen(ui::colors::ink(false, 0.6), 1));
    painter.setBrush(ui::colors::ink(true));
    painter.drawEllipse(QRectF(x + 0.5, track.top() + 2.5, knob - 1, knob - 1));
    painter.restore();
}

}  // namespace tavlo::ui::kit
