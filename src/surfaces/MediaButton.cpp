#include "surfaces/MediaButton.h"

#include <QPainter>

#include "ui/Colors.h"
#include "ui/SymbolTable.h"

namespace tavlo::surfaces {

MediaButton::MediaButton(ui::Appearance& appearance, const QString& symbol, double size, QWidget* parent)
    : HoverButton(appearance, parent), symbol_(symbol), size_(size) {
    setFixedSize(30, 26);
    setAccessibleName(symbol);
}

void MediaButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = ui::symbolSide(size_) * (hover() ? 1.1 : 1.0);
    ui::drawSymbol(painter, symbol_, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                   ui::colors::ink(dark()));
}

}  // namespace tavlo::surfaces
