#include "surfaces/SymbolView.h"

#include <QPainter>
#include <QtMath>

#include "surfaces/SoftShadow.h"
#include "ui/SymbolTable.h"

namespace tavlo::surfaces {

SymbolView::SymbolView(const QString& symbol, double points, const QColor& colour, QWidget* parent)
    : QWidget(parent), symbol_(symbol), points_(points), colour_(colour) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString& symbol) {
    if (symbol == symbol_) return;
    symbol_ = symbol;
    update();
}

void SymbolView::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void SymbolView::setGlow(const QColor& colour, double radius) {
    glow_ = colour;
    glowRadius_ = radius;
    update();
}

QSize SymbolView::sizeHint() const {
    const int side = qCeil(ui::symbolSide(points_));
    return QSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = rect();
    if (glowRadius_ > 0 && glow_.alpha() > 0) {
        const qreal ratio = devicePixelRatioF();
        paintSoftShadow(painter, ui::symbolPixmap(symbol_, box.size(), glow_, ratio).toImage(), box.topLeft(),
                        glowRadius_);
    }
    ui::drawSymbol(painter, symbol_, box, colour_);
}

}  // namespace tavlo::surfaces
