#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class QMimeData;

namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::pocket::views {

class RowListView;

// The drops of a list of drawer items: a drawer item of this process dragged
// onto an item row lands before it (the row outlined meanwhile), onto the end
// strip at the end; whatever else the list takes goes into a drawer.
class ItemListDrops {
public:
    struct Drawers {
        // The drawer the rows are ordered in; none where a row takes no reorder (its drop is refused).
        std::function<std::optional<QString>()> ordering;
        // The drawer a drop anywhere else on the list goes into.
        std::function<QString()> receiving;
    };

    // Installs itself as the list's drop handling.
    ItemListDrops(PocketStore& pocket, RowListView& list, Drawers drawers);

    // Whatever the list takes that lands on no row of its own goes into the receiving drawer; also what is
    // dropped on the area around the list.
    bool dropIntoDrawer(const QMimeData& data);

    // The item row a dragged item would land before.
    std::optional<QUuid> reorderTarget() const { return reorderTarget_; }

private:
    bool over(const QMimeData& data, int row);
    bool drop(const QMimeData& data, int row);
    void mark(const std::optional<QUuid>& id);

    PocketStore& pocket_;
    RowListView& list_;
    Drawers drawers_;
    std::optional<QUuid> reorderTarget_;
};

}  // namespace tavlo::pocket::views
