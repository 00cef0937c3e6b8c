#include "surfaces/TileAction.h"

#include <QPainter>

#include "surfaces/MokuIslandShape.h"
#include "ui/Colors.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"

namespace tavlo::surfaces {

TileAction::TileAction(SurfaceAppearance& appearance, const QString& symbol, const QString& help, QWidget* parent)
    : HoverButton(appearance, parent), symbol_(symbol) {
    setFixedSize(22, 20);
    setToolTip(help);
    setAccessibleName(help);
}

void TileAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hover()) {
        ui::paintPlate(painter, QRectF(rect()), -1, ui::colors::ink(dark(), 0.20));
    }
    // The actions sit on a dark capsule, whose foreground is white.
    const double side = ui::symbolSide(10.5);
    ui::drawSymbol(painter, symbol_, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                   ui::colors::ink(true));
}

}  // namespace tavlo::surfaces
