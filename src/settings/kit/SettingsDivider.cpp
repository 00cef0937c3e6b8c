#include "settings/kit/SettingsDivider.h"

#include <QPainter>

#include "settings/kit/SettingsTheme.h"

namespace tavlo::settings::kit {

SettingsDivider::SettingsDivider(double inset, QWidget* parent) : QWidget(parent), inset_(inset) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRectF(inset_, 0, width() - inset_, 1), SettingsTheme::hairline());
}

}  // namespace tavlo::settings::kit
