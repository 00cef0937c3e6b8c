#include "surfaces/MeetButton.h"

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
constexpr double meetPoints = 12, sidePadding = 12, buttonHeight = 30, symbolGap = 5;
}

MeetButton::MeetButton(ui::Appearance& appearance, const QString& title, const QString& symbol, bool prominent,
                       QWidget* parent)
    : HoverButton(appearance, parent), symbol_(symbol), prominent_(prominent) {
    setText(title);
    setFont(ui::font(meetPoints, QFont::DemiBold));
    setAccessibleName(title);
    setFixedSize(sizeHint());
}

QSize MeetButton::sizeHint() const {
    const double width =
        2 * sidePadding + ui::symbolSide(meetPoints) + symbolGap + QFontMetricsF(font()).horizontalAdvance(text());
    return QSize(qCeil(width), int(buttonHeight));
}

void MeetButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.45);
    const bool hovered = hover() && isEnabled();
    const QColor fill = prominent_ ? ui::colors::withOpacity(ui::colors::accent(), hovered ? 0.9 : 1)
                                   : ui::colors::ink(dark(), hovered ? 0.16 : 0.09);
    ui::paintPlate(painter, QRectF(rect()), -1, fill);
    const QColor ink = prominent_ ? ui::colors::accentInk() : ui::colors::ink(dark());
    const double side = ui::symbolSide(meetPoints);
    // A button stretched wider than its label keeps the label in its middle.
    const double left = sidePadding + std::max(0, width() - sizeHint().width()) / 2.0;
    ui::drawSymbol(painter, symbol_, QRectF(left, (height() - side) / 2, side, side), ink);
    painter.setPen(ink);
    painter.drawText(QRectF(left + side + symbolGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace tavlo::surfaces
