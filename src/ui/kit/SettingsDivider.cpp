#include "ui/kit/SettingsDivider.h"

#include <QPainter>

#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {

SettingsDivider::SettingsDivider(double inset, QWidget* parent) : QWidget(parent), inset_(inset) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRectF(inset_, 0, width() - inset_, 1), SettingsTheme::hairline());
}

}  // namespace tavlo::ui::kit
