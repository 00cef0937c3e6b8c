#pragma once

#include <QStyledItemDelegate>

namespace tavlo::meetings {

// Paints one meeting of the list: a rounded panel with the wave mark, the
// title, the subtitle in the secondary colour below it and a chevron; lit
// under the pointer and while selected. Both lines are cut at the width.
class MeetingRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tavlo::meetings
