#pragma once

#include <QStyledItemDelegate>

namespace tavlo::settings {

// Paints one search result as a settings row: the page's tile, its title on
// one line, its subtitle wrapped below, and a chevron; a hairline inset 48
// above every row but the first. Rows are padded 12 × 9 and at least 40 high.
class SearchResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of the row at `index` when the list is `width` wide.
    static int rowHeight(const QModelIndex& index, int width);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tavlo::settings
