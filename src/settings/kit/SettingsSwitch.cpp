#include "settings/kit/SettingsSwitch.h"

#include <QPainter>

#include "settings/kit/KitPainting.h"
#include "settings/kit/SettingsTheme.h"

namespace tavlo::settings::kit {

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, 0, size.width(), size.height());
    const QColor fill = isChecked() ? ZiboUI::accent() : withOpacity(SettingsTheme::contrast(), 0.16);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    painter.fillPath(capsule(track), fill);
    const double knob = size.height() - 4;
    const double x = isChecked() ? track.right() - 2 - knob : 2;
    painter.setPen(QPen(withOpacity(Qt::black, 0.12), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, 2, knob, knob));
}

}  // namespace tavlo::settings::kit
