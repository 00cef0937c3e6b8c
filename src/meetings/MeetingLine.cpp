#include "meetings/MeetingLine.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/ColourRoles.h"
#include "ui/SymbolTable.h"

namespace tavlo::meetings {
namespace {

constexpr int kLineGap = 4;
constexpr int kMarkWidth = 24;
constexpr int kSpacing = 10;
constexpr double kChevronSide = 11;

}  // namespace

int MeetingLine::height() const {
    return padding + QFontMetrics(font).height() + kLineGap + QFontMetrics(subtitleFont).height() + padding;
}

void MeetingLine::paint(QPainter& painter, const QRect& plate, const QPalette& palette) const {
    const QColor primary = ui::roleColour(ui::ColourRole::text, palette);
    const QColor secondary = ui::roleColour(ui::ColourRole::secondaryText, palette);
    const QRect content = plate.adjusted(padding, padding, -padding, -padding);
    const double markSide = ui::symbolSide(font.pointSizeF() > 0 ? font.pointSizeF() : 13);
    ui::drawSymbol(painter, symbol,
                   QRectF(content.left() + (kMarkWidth - markSide) / 2, content.center().y() - markSide / 2 + 0.5,
                          markSide, markSide),
                   symbolColour);
    ui::drawSymbol(painter, QStringLiteral("chevron.right"),
                   QRectF(content.right() + 1 - kChevronSide, content.center().y() - kChevronSide / 2 + 0.5,
                          kChevronSide, kChevronSide),
                   secondary);

    const QRect text = content.adjusted(kMarkWidth + kSpacing, 0, -(int(kChevronSide) + kSpacing), 0);
    QFont titleFont = font;
    titleFont.setWeight(QFont::Medium);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const QRect titleLine(text.left(), text.top(), text.width(), QFontMetrics(font).height());
    const QRect subtitleLine(text.left(), titleLine.bottom() + 1 + kLineGap, text.width(), subtitleMetrics.height());
    painter.setFont(titleFont);
    painter.setPen(primary);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, titleLine.width()));
    painter.setFont(subtitleFont);
    painter.setPen(secondary);
    painter.drawText(subtitleLine, Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(subtitle, Qt::ElideRight, subtitleLine.width()));
}

}  // namespace tavlo::meetings
