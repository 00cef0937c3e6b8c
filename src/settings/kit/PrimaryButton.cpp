#include "settings/kit/PrimaryButton.h"

#include <QPainter>

#include "settings/kit/KitPainting.h"
#include "settings/kit/SettingsTheme.h"
#include "ui/Typography.h"

namespace tavlo::settings::kit {
namespace {

struct Metrics {
    double points;
    int padding;
    int height;
    double pressed;
    double disabled;
};

Metrics metrics(PrimaryButton::Look look) {
    if (look == PrimaryButton::Look::zibo) return {14, 16, 44, 0.85, 0.45};
    return {12.5, 14, 30, 0.8, 0.4};
}

}  // namespace

PrimaryButton::PrimaryButton(const QString& text, Look look, QWidget* parent) : QAbstractButton(parent), look_(look) {
    setText(text);
    setFont(ui::font(metrics(look).points, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, look == Look::settings ? QSizePolicy::Fixed : QSizePolicy::Minimum);
}

QSize PrimaryButton::sizeHint() const {
    const Metrics m = metrics(look_);
    return {fontMetrics().horizontalAdvance(text()) + 2 * m.padding, m.height};
}

double PrimaryButton::plateOpacity() const {
    const Metrics m = metrics(look_);
    if (!isEnabled()) return m.disabled;
    return isDown() ? m.pressed : 1.0;
}

void PrimaryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = rect();
    const QPainterPath shape = look_ == Look::zibo ? continuousRoundedRect(plate, 13) : capsule(plate);
    painter.fillPath(shape, withOpacity(ZiboUI::accent(), plateOpacity()));
    painter.setPen(SettingsTheme::ink());
    painter.setFont(font());
    painter.drawText(plate, Qt::AlignCenter, text());
}

}  // namespace tavlo::settings::kit
