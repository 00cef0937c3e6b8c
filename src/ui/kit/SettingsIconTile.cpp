#include "ui/kit/SettingsIconTile.h"

#include <QPainter>
#include <cmath>

#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {

SettingsIconTile::SettingsIconTile(const QString& symbol, double size, QWidget* parent)
    : QWidget(parent), symbol_(symbol), size_(size) {
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    setAccessibleName(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SettingsIconTile::setSymbol(const QString& symbol) {
    if (symbol_ == symbol) return;
    symbol_ = symbol;
    update();
}

void SettingsIconTile::setTint(std::optional<QColor> tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    update();
}

void SettingsIconTile::paint(QPainter& painter, const QRectF& tile, const QString& symbol, std::optional<QColor> tint) {
    const double size = tile.width();
    painter.fillPath(ui::continuousRoundedRect(tile, size * 0.3), withOpacity(tint.value_or(ZiboUI::accent()), 0.14));
    const double glyph = ui::symbolSide(size * 0.5);
    const QRectF box(tile.center().x() - glyph / 2, tile.center().y() - glyph / 2, glyph, glyph);
    ui::drawSymbol(painter, symbol, box, tint.value_or(ZiboUI::accentText()));
}

void SettingsIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(0, 0, size_, size_), symbol_, tint_);
}

}  // namespace tavlo::ui::kit
