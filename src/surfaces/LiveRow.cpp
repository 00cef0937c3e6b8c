#include "surfaces/LiveRow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/Colors.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {
constexpr double livePadding = 7, liveGap = 7, symbolFrame = 16, minimumSpace = 4;
}

LiveRow::LiveRow(ui::Appearance& appearance, const QString& symbol, const QString& title, const QString& value,
                 const QColor& tint, QWidget* parent)
    : HoverButton(appearance, parent), symbol_(symbol), value_(value), tint_(tint) {
    setText(title);
    setAccessibleName(title + QStringLiteral(": ") + value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize LiveRow::sizeHint() const {
    const QFontMetricsF title(ui::font(11.5, QFont::Medium));
    const QFontMetricsF value(ui::font(11, QFont::DemiBold));
    const double width = 2 * livePadding + symbolFrame + 2 * liveGap + title.horizontalAdvance(text()) + minimumSpace +
                         value.horizontalAdvance(value_);
    return QSize(qCeil(width), qCeil(title.height() + 6));
}

void LiveRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hover()) {
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 9, 9);
        painter.fillPath(box, ui::colors::ink(dark(), 0.10));
    }
    const double side = ui::symbolSide(11);
    ui::drawSymbol(painter, symbol_, QRectF(livePadding + (symbolFrame - side) / 2, (height() - side) / 2, side, side),
                   tint_);
    const QFont valueFont = ui::font(11, QFont::DemiBold);
    const double valueWidth = QFontMetricsF(valueFont).horizontalAdvance(value_);
    const double titleLeft = livePadding + symbolFrame + liveGap;
    const QRectF title(titleLeft, 0, width() - livePadding - valueWidth - minimumSpace - liveGap - titleLeft, height());
    painter.setFont(ui::font(11.5, QFont::Medium));
    painter.setPen(ui::colors::ink(dark()));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(text(), Qt::ElideRight, title.width()));
    painter.setFont(valueFont);
    painter.setPen(ui::colors::secondary(dark()));
    painter.drawText(QRectF(0, 0, width() - livePadding, height()), Qt::AlignRight | Qt::AlignVCenter, value_);
}

}  // namespace tavlo::surfaces
