#include "launcher/views/EntryDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include "launcher/views/EntryListModel.h"
#include "launcher/views/Look.h"
#include "launcher/views/ReadableIcon.h"
#include "ui/ColourRoles.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::launcher::views {
namespace {

constexpr int kRowPaddingX = 6;
constexpr int kRowPaddingY = 4;
constexpr int kRowIcon = 18;
constexpr int kRowIconGap = 8;
constexpr double kRowRadius = 5;
constexpr int kTrailingSide = 28;
constexpr int kTrailingGap = 4;
constexpr int kTrailingSymbol = 12;
constexpr int kSeparatorSpace = 3;
constexpr int kTilePadding = 6;
constexpr int kTileIcon = 24;
constexpr int kTileSpacing = 4;
constexpr int kTileTwoLineHeight = 28;
constexpr int kTileColumnGap = 6;
constexpr double kTileRadius = 6;

bool lit(const QStyleOptionViewItem& option, const QModelIndex& index) {
    return option.state.testFlag(QStyle::State_MouseOver) || index.data(EntryListModel::HighlightedRole).toBool();
}

// Hovered and selected draw the same fill, never a stronger one together.
void paintHighlight(QPainter& painter, const QRect& area, double radius, const QPalette& palette) {
    QColor fill = palette.color(QPalette::Highlight);
    fill.setAlphaF(0.18f);
    fillRounded(painter, QRectF(area), radius, fill);
}

void paintIcon(QPainter& painter, const QIcon& icon, const QRect& frame, const QColor& primary) {
    const QPixmap pixmap = ReadableIcon::render(icon, frame.size(), painter.device()->devicePixelRatioF(), primary);
    if (pixmap.isNull()) return;
    const QSize drawn = pixmap.size() / pixmap.devicePixelRatio();
    painter.drawPixmap(frame.left() + (frame.width() - drawn.width()) / 2,
                       frame.top() + (frame.height() - drawn.height()) / 2, pixmap);
}

bool searching(const QModelIndex& index) {
    const auto* model = qobject_cast<const EntryListModel*>(index.model());
    return model && model->searching();
}

int viewWidth(const QStyleOptionViewItem& option) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
    return option.rect.width();
}

// The row's own rectangle: the cell without the gap below and the control beside it.
QRect panelRect(const QRect& cell, bool withTrailing) {
    QRect panel = cell.adjusted(0, 0, 0, -EntryDelegate::kRowGap);
    if (withTrailing) panel.setRight(panel.right() - kTrailingSide - kTrailingGap);
    return panel;
}

}  // namespace

void EntryDelegate::showRows() {
    columns_ = 0;
}

void EntryDelegate::showTiles(int columns, bool twoLines) {
    columns_ = columns;
    twoLines_ = twoLines;
}

int EntryDelegate::tileHeight(const QFont& font) const {
    const int title = twoLines_ ? kTileTwoLineHeight : QFontMetrics(ui::captionFont(font)).height();
    return kTilePadding + kTileIcon + kTileSpacing + title + kTilePadding;
}

QRect EntryDelegate::entryRect(const QRect& cell, const QModelIndex& index, int width) const {
    if (!showsTiles()) return panelRect(cell, searching(index));
    // Columns share the width less the gaps between them; the cells the view lays out are a plain division.
    const double tileWidth = double(width - kTileColumnGap * (columns_ - 1)) / columns_;
    const int column = std::clamp(int(cell.center().x() * columns_ / std::max(1, width)), 0, columns_ - 1);
    const int left = int(std::lround(column * (tileWidth + kTileColumnGap)));
    const int right = int(std::lround(column * (tileWidth + kTileColumnGap) + tileWidth));
    return QRect(left, cell.top(), right - left, cell.height() - kTileRowGap);
}

QRect EntryDelegate::trailingRect(const QRect& cell) {
    const QRect row = cell.adjusted(0, 0, 0, -kRowGap);
    return QRect(row.right() + 1 - kTrailingSide, row.center().y() - kTrailingSide / 2 + 1, kTrailingSide,
                 kTrailingSide);
}

QStringList EntryDelegate::tileTitleLines(const QString& title, const QFont& font, bool twoLines, int width) {
    const QFontMetrics metrics(font);
    if (!twoLines || metrics.horizontalAdvance(title) <= width)
        return {metrics.elidedText(title, Qt::ElideMiddle, width)};
    QTextLayout layout(title, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    // A word wider than the tile leaves no place to wrap: the whole title is then cut in the middle.
    if (first.naturalTextWidth() > width) return {metrics.elidedText(title, Qt::ElideMiddle, width)};
    const int split = first.textLength();
    return {title.left(split).trimmed(), metrics.elidedText(title.mid(split).trimmed(), Qt::ElideMiddle, width)};
}

void EntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    if (showsTiles()) {
        paintGridTile(*painter, option, index);
    } else {
        paintPanelRow(*painter, option, index);
    }
    painter->restore();
}

void EntryDelegate::paintPanelRow(QPainter& painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    if (index.data(EntryListModel::SeparatorRole).toBool()) {
        const QRect row = option.rect.adjusted(0, 0, 0, -kRowGap);
        painter.fillRect(QRect(row.left(), row.top() + kSeparatorSpace, row.width(), 1),
                         palette.color(QPalette::WindowText));
        return;
    }
    const QRect panel = panelRect(option.rect, searching(index));
    if (lit(option, index)) paintHighlight(painter, panel, kRowRadius, palette);
    const QRect content = panel.adjusted(kRowPaddingX, kRowPaddingY, -kRowPaddingX, -kRowPaddingY);
    QRect text = content;
    const QIcon icon = index.data(EntryListModel::IconRole).value<QIcon>();
    if (!icon.isNull()) {
        paintIcon(painter, icon, QRect(content.left(), content.center().y() - kRowIcon / 2 + 1, kRowIcon, kRowIcon),
                  palette.color(QPalette::WindowText));
        text.setLeft(content.left() + kRowIcon + kRowIconGap);
    }
    // The title as given, never translated, wrapping instead of being cut.
    painter.setFont(option.font);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());

    const auto trailing = EntryListModel::Trailing(index.data(EntryListModel::TrailingRole).toInt());
    if (trailing == EntryListModel::Trailing::none) return;
    const bool saved = trailing == EntryListModel::Trailing::savedMark;
    const QRect square = trailingRect(option.rect);
    paintIcon(
        painter, ui::symbolIcon(saved ? QStringLiteral("checkmark") : QStringLiteral("plus")),
        QRect(square.center() - QPoint(kTrailingSymbol / 2 - 1, kTrailingSymbol / 2 - 1),
              QSize(kTrailingSymbol, kTrailingSymbol)),
        saved ? ui::roleColour(ui::ColourRole::paletteSecondaryText, palette) : palette.color(QPalette::WindowText));
}

void EntryDelegate::paintGridTile(QPainter& painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const QRect tile = entryRect(option.rect, index, viewWidth(option));
    if (lit(option, index)) paintHighlight(painter, tile, kTileRadius, palette);
    QIcon icon = index.data(EntryListModel::IconRole).value<QIcon>();
    if (icon.isNull()) icon = ui::symbolIcon(QStringLiteral("circle.dotted"));
    paintIcon(painter, icon,
              QRect(tile.left() + (tile.width() - kTileIcon) / 2, tile.top() + kTilePadding, kTileIcon, kTileIcon),
              palette.color(QPalette::WindowText));

    const QFont caption = ui::captionFont(option.font);
    painter.setFont(caption);
    painter.setPen(palette.color(QPalette::WindowText));
    // The padding is above and below only: the title may use the tile's whole width.
    const int lineHeight = QFontMetrics(caption).height();
    int y = tile.top() + kTilePadding + kTileIcon + kTileSpacing;
    for (const QString& line :
         tileTitleLines(index.data(Qt::DisplayRole).toString(), caption, twoLines_, std::max(1, tile.width()))) {
        painter.drawText(QRect(tile.left(), y, tile.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight;
    }
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = viewWidth(option);
    if (showsTiles()) return {width / std::max(1, columns_), tileHeight(option.font) + kTileRowGap};
    if (index.data(EntryListModel::SeparatorRole).toBool())
        return {width, kSeparatorSpace + 1 + kSeparatorSpace + kRowGap};
    const bool withTrailing = searching(index);
    // Measured as if every row had its icon: which ones have none is known
    // only by looking the icon up, which waits until the row is drawn.
    const int textWidth =
        panelRect(QRect(0, 0, width, 1), withTrailing).width() - 2 * kRowPaddingX - kRowIcon - kRowIconGap;
    const int content = std::max(kRowIcon, titleHeight(option.font, index.data(Qt::DisplayRole).toString(), textWidth));
    const int row = std::max(kRowPaddingY + content + kRowPaddingY, withTrailing ? kTrailingSide : 0);
    return {width, row + kRowGap};
}

int EntryDelegate::titleHeight(const QFont& font, const QString& title, int width) const {
    if (font != measuredFont_) {
        titleWidths_.clear();
        wrappedHeights_.clear();
        measuredFont_ = font;
    }
    const QFontMetrics metrics(font);
    auto known = titleWidths_.constFind(title);
    if (known == titleWidths_.constEnd()) known = titleWidths_.insert(title, metrics.horizontalAdvance(title));
    if (*known <= width) return metrics.height();
    const QPair<QString, int> key(title, width);
    auto wrapped = wrappedHeights_.constFind(key);
    if (wrapped == wrappedHeights_.constEnd()) {
        wrapped = wrappedHeights_.insert(
            key, metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, title).height());
    }
    return *wrapped;
}

bool EntryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) return false;
    QString tip;
    if (showsTiles()) {
        tip = index.data(Qt::DisplayRole).toString();
    } else if (trailingRect(option.rect).contains(event->pos())) {
        tip = index.data(EntryListModel::TrailingHelpRole).toString();
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    }
    return true;
}

}  // namespace tavlo::launcher::views
