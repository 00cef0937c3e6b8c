#include "ui/kit/PrimaryButton.h"

#include <QPainter>
#include <QtMath>

#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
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
    const int symbol = trailingSymbol_.isEmpty() ? 0 : qCeil(ui::symbolSide(m.points)) + 8;
    return {fontMetrics().horizontalAdvance(text()) + symbol + 2 * m.padding, m.height};
}

void PrimaryButton::setTrailingSymbol(const QString& symbol) {
    trailingSymbol_ = symbol;
    setSizePolicy(QSizePolicy::Expanding, sizePolicy().verticalPolicy());
    updateGeometry();
    update();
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
    const QPainterPath shape = look_ == Look::zibo ? ui::continuousRoundedRect(plate, 13) : ui::capsule(plate);
    painter.fillPath(shape, withOpacity(ZiboUI::accent(), plateOpacity()));
    if (hasFocus()) ui::paintFocusRing(painter, plate, look_ == Look::zibo ? 13 : -1, ZiboUI::accentText());
    painter.setPen(SettingsTheme::ink());
    painter.setFont(font());
    if (trailingSymbol_.isEmpty()) {
        painter.drawText(plate, Qt::AlignCenter, text());
        return;
    }
    const Metrics m = metrics(look_);
    const QRectF inner = plate.adjusted(m.padding, 0, -m.padding, 0);
    const double side = ui::symbolSide(m.points);
    const QRectF symbol(inner.right() - side, inner.center().y() - side / 2, side, side);
    painter.drawText(inner.adjusted(0, 0, -side - 8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    ui::drawSymbol(painter, trailingSymbol_, symbol, SettingsTheme::ink());
}

}  // namespace tavlo::ui::kit
