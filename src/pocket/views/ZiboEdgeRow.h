#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <QUuid>

#include <functional>
#include <optional>

namespace tavlo::pocket::views {

// What one line of the edge library shows: a saved item or an entry of a
// browsed folder. `detail` is not drawn; it is the tooltip's and the
// accessibility value.
struct ZiboEdgeRow {
    QString title;
    QString detail;
    QIcon image;  // drawn instead of `symbol` when present
    QString symbol = QStringLiteral("doc");
    bool pinned = false;
    bool unavailable = false;  // a file not linked on this computer
    bool reorderable = false;

    // "title · detail", with " · Sürükleyerek sırala" for a row that can be dragged into order.
    QString tooltip() const;
};

// The tooltip of the not-linked mark.
QString unlinkedMarkTooltip();

// Paints edge rows, 36 high: the 16-point icon, the title cut in the
// middle, and right of a spacer the not-linked mark, the drag handle and the
// pin, on a soft plate under the pointer; a row a dragged item would land
// before is outlined in the accent.
class ZiboEdgeRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Sources {
        std::function<std::optional<ZiboEdgeRow>(const QModelIndex& index)> row;
        // The row id a dragged item would land before, and each item row's id.
        std::function<std::optional<QUuid>()> reorderTarget;
        std::function<std::optional<QUuid>(const QModelIndex& index)> itemID;
    };

    ZiboEdgeRowDelegate(Sources sources, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The title as a row of this width draws it: on one line, cut in the middle.
    static QString drawnTitle(const ZiboEdgeRow& content, int rowWidth);
    // Where the not-linked mark lies in a row, for its own tooltip.
    static QRect unlinkedMarkRect(const QRect& row, const ZiboEdgeRow& content);
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    Sources sources_;
};

}  // namespace tavlo::pocket::views
