#include "meetings/MeetingRowDelegate.h"

#include <QPainter>
#include <QPainterPath>

#include "meetings/MeetingListModel.h"

namespace tavlo::meetings {
namespace {

constexpr int kPadding = 12;
constexpr int kLineGap = 2;
constexpr double kRadius = 8;
const QString kMark = QStringLiteral("∿");
const QString kChevron = QStringLiteral("›");

}  // namespace

void MeetingRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const bool lit = option.state.testAnyFlags(QStyle::State_MouseOver | QStyle::State_Selected);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter->fillPath(panel, lit ? palette.color(QPalette::Midlight) : palette.color(QPalette::Button));
    painter->setPen(palette.color(QPalette::Mid));
    painter->drawPath(panel);

    const QFontMetrics metrics(option.font);
    const QRect content = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int markWidth = metrics.horizontalAdvance(kMark + QStringLiteral("  "));
    const int chevronWidth = metrics.horizontalAdvance(QStringLiteral("  ") + kChevron);
    const QRect text = content.adjusted(markWidth, 0, -chevronWidth, 0);
    const QRect titleLine(text.left(), text.top(), text.width(), metrics.height());
    const QRect subtitleLine(text.left(), titleLine.bottom() + 1 + kLineGap, text.width(), metrics.height());

    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::ButtonText));
    painter->drawText(QRect(content.left(), titleLine.top(), markWidth, metrics.height()), Qt::AlignLeft, kMark);
    painter->drawText(
        titleLine, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(index.data(MeetingListModel::TitleRole).toString(), Qt::ElideRight, titleLine.width()));
    painter->drawText(QRect(content.right() - chevronWidth, content.top(), chevronWidth, content.height()),
                      Qt::AlignRight | Qt::AlignVCenter, kChevron);
    painter->setPen(palette.color(QPalette::PlaceholderText));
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
