#pragma once

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

namespace tavlo::launcher::views {

// Paints the launcher list's entries of an `EntryListModel`.
//
// As rows: an 18-point icon (no slot without one) and the title, wrapped and
// never cut, padded 6 points left and right and 4 above and below, on a
// rounded accent fill while the pointer is over it or the keyboard selection
// is on it (both the same fill); while searching, a 28-point control beside
// it: the saved mark or the pin button. A separator is a one-point line with
// three points of space above and below. Rows are 2 points apart.
//
// As tiles of a grid of `columns` columns 6 points apart: a 24-point icon
// ("circle.dotted" without one) over the title in the caption font, cut in
// the middle, after wrapping once when `twoLines`; tile rows are 8 points
// apart. A tile's tooltip is its whole title.
class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowGap = 2;
    static constexpr int kTileRowGap = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    void showRows();
    void showTiles(int columns, bool twoLines);
    bool showsTiles() const { return columns_ > 0; }
    int columns() const { return columns_; }
    // A tile's height, without the gap below it.
    int tileHeight(const QFont& font) const;

    // Where a click opens the entry of `cell` (the item's rectangle in a view `viewWidth` wide).
    QRect entryRect(const QRect& cell, const QModelIndex& index, int viewWidth) const;
    // The saved mark's or pin button's square beside a row.
    static QRect trailingRect(const QRect& cell);
    // A tile's title as drawn at `width`, one text per line.
    static QStringList tileTitleLines(const QString& title, const QFont& font, bool twoLines, int width);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    void paintPanelRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintGridTile(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    int titleHeight(const QFont& font, const QString& title, int width) const;

    int columns_ = 0;
    bool twoLines_ = false;
    // Most titles fit on one line: their widths are measured once, and only
    // the longer ones are laid out, once per width.
    mutable QFont measuredFont_;
    mutable QHash<QString, int> titleWidths_;
    mutable QHash<QPair<QString, int>, int> wrappedHeights_;
};

}  // namespace tavlo::launcher::views
