#include "surfaces/HeaderButton.h"

#include <QPainter>
#include <QPainterPath>

#include "core/Localization.h"
#include "ui/Colors.h"
#include "ui/SymbolTable.h"

namespace tavlo::surfaces {

HeaderButton::HeaderButton(ui::Appearance& appearance, const QString& symbol, const QString& help, bool active,
                           QWidget* parent)
    : HoverButton(appearance, parent), symbol_(symbol), active_(active) {
    setFixedSize(26, 24);
    setToolTip(help);
    setAccessibleName(help);
    setAccessibleDescription(active ? core::localized("Açık") : core::localized("Kapalı"));
}

void HeaderButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ui::colors::ink(dark(), hover() ? 0.16 : 0.08);
    QColor ink = ui::colors::ink(dark(), hover() ? 1 : 0.8);
    if (active_) {
        fill = ui::colors::accent();
        ink = ui::colors::accentInk();
    }
    QPainterPath square;
    square.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(square, fill);
    const double side = ui::symbolSide(11.5);
    ui::drawSymbol(painter, symbol_, QRectF((width() - side) / 2, (height() - side) / 2, side, side), ink);
}

}  // namespace tavlo::surfaces
