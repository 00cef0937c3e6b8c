#include "surfaces/PillButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "surfaces/MokuIslandShape.h"
#include "ui/Colors.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {
constexpr double points = 11, horizontal = 9, vertical = 5, gap = 4;
}

PillButton::PillButton(ui::Appearance& appearance, const QString& title, const QString& symbol, QWidget* parent)
    : HoverButton(appearance, parent), symbol_(symbol) {
    setText(title);
    setFont(ui::font(points, QFont::DemiBold));
    setAccessibleName(title);
    setFixedSize(sizeHint());
}

QSize PillButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    const double width = 2 * horizontal + ui::symbolSide(points) + gap + metrics.horizontalAdvance(text());
    return QSize(qCeil(width), qCeil(metrics.height() + 2 * vertical));
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(painter, QRectF(rect()), -1, ui::colors::ink(dark(), hover() ? 0.16 : 0.08));
    const double side = ui::symbolSide(points);
    const QColor ink = ui::colors::ink(dark());
    ui::drawSymbol(painter, symbol_, QRectF(horizontal, (height() - side) / 2, side, side), ink);
    painter.setPen(ink);
    painter.drawText(QRectF(horizontal + side + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace tavlo::surfaces
