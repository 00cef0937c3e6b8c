#include "meetings/MeetingRowDelegate.h"

#include <QPainter>

#include "meetings/MeetingListModel.h"
#include "ui/Colors.h"
#include "ui/ColourRoles.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"

namespace tavlo::meetings {
namespace {

constexpr int kPadding = 12;
constexpr int kLineGap = 4;
constexpr double kRadius = 10;
constexpr int kMarkWidth = 24;
constexpr int kSpacing = 10;
constexpr double kChevronSide = 11;

}  // namespace

void MeetingRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const QColor primary = ui::roleColour(ui::ColourRole::text, palette);
    const bool lit = option.state.testAnyFlags(QStyle::State_MouseOver | QStyle::State_Selected);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(*painter, option.rect, kRadius, ui::colors::withOpacity(primary, lit ? 0.07 : 0.035));
    // The row the keyboard is on, when the list has the keyboard.
    if (option.state.testFlag(QStyle::State_HasFocus))
        ui::paintFocusRing(*painter, option.rect, kRadius, ui::roleColour(ui::ColourRole::accentText, palette));

    const QFontMetrics metrics(option.font);
    const QRect content = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const double markSide = ui::symbolSide(option.font.pointSizeF() > 0 ? option.font.pointSizeF() : 13);
    ui::drawSymbol(*painter, QStringLiteral("waveform"),
                   QRectF(content.left() + (kMarkWidth - markSide) / 2, content.center().y() - markSide / 2 + 0.5,
                          markSide, markSide),
                   primary);
    const QRectF chevron(content.right() + 1 - kChevronSide, content.center().y() - kChevronSide / 2 + 0.5,
                         kChevronSide, kChevronSide);
    ui::drawSymbol(*painter, QStringLiteral("chevron.right"), chevron,
                   ui::roleColour(ui::ColourRole::secondaryText, palette));
    const QRect text = content.adjusted(kMarkWidth + kSpacing, 0, -(int(kChevronSide) + kSpacing), 0);
    const QRect titleLine(text.left(), text.top(), text.width(), metrics.height());
    const QRect subtitleLine(text.left(), titleLine.bottom() + 1 + kLineGap, text.width(), metrics.height());

    QFont title = option.font;
    title.setWeight(QFont::Medium);
    painter->setFont(title);
    painter->setPen(primary);
    painter->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(title).elidedText(index.data(MeetingListModel::TitleRole).toString(), Qt::ElideRight,
                                                     titleLine.width()));
    painter->setFont(option.font);
    painter->setPen(ui::roleColour(ui::ColourRole::secondaryText, palette));
    painter->drawText(subtitleLine, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(MeetingListModel::SubtitleRole).toString(), Qt::ElideRight,
                                         subtitleLine.width()));
    painter->restore();
}

QSize MeetingRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics metrics(option.font);
    return {option.rect.width(), kPadding + metrics.height() + kLineGap + metrics.height() + kPadding};
}

}  // namespace tavlo::meetings
