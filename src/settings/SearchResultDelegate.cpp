#include "settings/SearchResultDelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "settings/SearchResultModel.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

constexpr int kResultPadding = 12;
constexpr int kVerticalPadding = 9;
constexpr int kResultTile = 24;
constexpr int kTileGap = 11;
constexpr int kChevron = 12;
constexpr int kChevronGap = 12;
constexpr int kLineGap = 2;
constexpr int kMinimumHeight = 40;
constexpr int kDividerInset = 48;
constexpr int kTextLeft = kResultPadding + kResultTile + kTileGap;

QFont titleFont() {
    return ui::font(13);
}
QFont subtitleFont() {
    return ui::font(11);
}

int textWidth(int rowWidth) {
    return std::max(0, rowWidth - kTextLeft - kChevronGap - kChevron - kResultPadding);
}

int dividerHeight(const QModelIndex& index) {
    return index.row() > 0 ? 1 : 0;
}

int subtitleHeight(const QString& subtitle, int width) {
    if (subtitle.isEmpty()) return 0;
    return QFontMetrics(subtitleFont()).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, subtitle).height();
}

// Title and subtitle together, without the padding.
int textHeight(const QModelIndex& index, int width) {
    const QString subtitle = index.data(Qt::AccessibleDescriptionRole).toString();
    const int title = QFontMetrics(titleFont()).height();
    return subtitle.isEmpty() ? title : title + kLineGap + subtitleHeight(subtitle, textWidth(width));
}

}  // namespace

int SearchResultDelegate::rowHeight(const QModelIndex& index, int width) {
    return dividerHeight(index) + std::max(kMinimumHeight, textHeight(index, width) + 2 * kVerticalPadding);
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = option.widget ? option.widget->width() : option.rect.width();
    return {width, rowHeight(index, width)};
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRect row = option.rect;
    if (dividerHeight(index) > 0) {
        painter->fillRect(QRectF(row.left() + kDividerInset, row.top(), row.width() - kDividerInset, 1),
                          ui::kit::SettingsTheme::hairline());
        row.setTop(row.top() + 1);
    }
    const int middle = row.top() + row.height() / 2;
    ui::kit::SettingsIconTile::paint(
        *painter, QRectF(row.left() + kResultPadding, middle - kResultTile / 2, kResultTile, kResultTile),
        index.data(SearchResultModel::symbolRole).toString());

    const int width = textWidth(row.width());
    const int height = textHeight(index, row.width());
    // Short texts sit in the middle of the 40-high minimum, as a row's labels do.
    int top = std::max(row.top() + kVerticalPadding, middle - height / 2);
    const QFontMetrics titleMetrics(titleFont());
    painter->setFont(titleFont());
    painter->setPen(ui::kit::SettingsTheme::text());
    const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width);
    painter->drawText(QRect(row.left() + kTextLeft, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                      title);
    const QString subtitle = index.data(Qt::AccessibleDescriptionRole).toString();
    if (!subtitle.isEmpty()) {
        top += titleMetrics.height() + kLineGap;
        painter->setFont(subtitleFont());
        painter->setPen(ui::kit::SettingsTheme::secondary());
        painter->drawText(QRect(row.left() + kTextLeft, top, width, subtitleHeight(subtitle, width)),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    }
    const QRectF chevron(row.right() + 1 - kResultPadding - kChevron, middle - kChevron / 2.0, kChevron, kChevron);
    ui::drawSymbol(*painter, QStringLiteral("chevron.right"), chevron, ui::kit::SettingsTheme::tertiary());
    painter->restore();
}

}  // namespace tavlo::settings
