#include "ui/SymbolView.h"

#include <QPainter>
#include <QtMath>

#include "ui/SoftShadow.h"
#include "ui/SymbolTable.h"

namespace tavlo::ui {

SymbolView::SymbolView(const QString& symbol, double side, const QColor& colour, QWidget* parent)
    : SymbolView(symbol, side, Colour([colour] { return colour; }), parent) {}

SymbolView::SymbolView(const QString& symbol, double side, Colour colour, QWidget* parent)
    : QWidget(parent), symbol_(symbol), colour_(std::move(colour)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(qCeil(side), qCeil(side));
}

void SymbolView::setSymbol(const QString& symbol) {
    if (symbol == symbol_) return;
    symbol_ = symbol;
    update();
}

QColor SymbolView::colour() const {
    return colour_();
}

void SymbolView::setColour(const QColor& colour) {
    if (colour == this->colour()) return;
    setColour(Colour([colour] { return colour; }));
}

void SymbolView::setColour(Colour colour) {
    colour_ = std::move(colour);
    update();
}

void SymbolView::setGlow(const QColor& colour, double radius) {
    glow_ = colour;
    glowRadius_ = radius;
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget is the side rounded up to whole pixels; the symbol fills it.
    const QRectF square = rect();
    if (glowRadius_ > 0 && glow_.alpha() > 0) {
        const qreal ratio = devicePixelRatioF();
        paintSoftShadow(painter, symbolPixmap(symbol_, square.size(), glow_, ratio).toImage(), square.topLeft(),
                        glowRadius_);
    }
    drawSymbol(painter, symbol_, square, colour());
}

}  // namespace tavlo::ui
