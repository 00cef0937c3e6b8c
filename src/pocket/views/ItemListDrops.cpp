#include "pocket/views/ItemListDrops.h"

#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"
#include "pocket/views/RowList.h"
#include "pocket/views/SidebarEntry.h"

namespace tavlo::pocket::views {

ItemListDrops::ItemListDrops(PocketStore& pocket, RowListView& list, Drawers drawers)
    : pocket_(pocket), list_(list), drawers_(std::move(drawers)) {
    list_.dragOver = [this](const QMimeData& data, int row) { return over(data, row); };
    list_.dragLeft = [this] { mark(std::nullopt); };
    list_.dropped = [this](const QMimeData& data, int row) { return drop(data, row); };
}

bool ItemListDrops::over(const QMimeData& data, int row) {
    const Row* target = list_.rowModel()->row(row);
    const bool inApp = draggedItemID(data).has_value();
    if (target && target->kind == RowKind::item && inApp) {
        const bool orders = drawers_.ordering().has_value();
        mark(orders ? std::optional(target->item.id) : std::nullopt);
        return orders;
    }
    mark(std::nullopt);
    if (target && target->kind == RowKind::endStrip && inApp) return true;
    return offersDrawerContent(data);
}

bool ItemListDrops::drop(const QMimeData& data, int row) {
    const Row* target = list_.rowModel()->row(row);
    const bool inApp = draggedItemID(data).has_value();
    const std::optional<QString> ordering = drawers_.ordering();
    if (target && target->kind == RowKind::item && inApp)
        return ordering && pocket_.acceptReorder(data, target->item, *ordering);
    if (target && target->kind == RowKind::endStrip && inApp && ordering)
        return pocket_.acceptReorderAtEnd(data, *ordering);
    // Anywhere else, also over a browsed folder, the drop goes to the drawer.
    return dropIntoDrawer(data);
}

bool ItemListDrops::dropIntoDrawer(const QMimeData& data) {
    return pocket_.acceptDrop(data, drawers_.receiving());
}

void ItemListDrops::mark(const std::optional<QUuid>& id) {
    if (reorderTarget_ == id) return;
    reorderTarget_ = id;
    list_.viewport()->update();
}

}  // namespace tavlo::pocket::views
