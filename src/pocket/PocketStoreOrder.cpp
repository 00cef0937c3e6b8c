#include <QSet>

#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

qsizetype indexIn(const QList<PocketItem>& list, const QUuid& id) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) return i;
    }
    return -1;
}

QSet<QUuid> idsOf(const QList<PocketItem>& items) {
    QSet<QUuid> ids;
    for (const PocketItem& item : items) ids.insert(item.id);
    return ids;
}

}  // namespace

QList<PocketItem> PocketStore::orderedItems(const QString& drawerID) const {
    QList<PocketItem> pinned;
    QList<PocketItem> rest;
    for (const PocketItem& item : items_) {
        if (item.drawer() != drawerID) continue;
        (item.isPinned() ? pinned : rest).append(item);
    }
    return pinned + rest;
}

bool PocketStore::canMove(const PocketItem& item, int offset) const {
    if (offset == 0) return false;
    QList<PocketItem> group = orderedItems(item.drawer());
    group.removeIf([&](const PocketItem& other) { return other.isPinned() != item.isPinned(); });
    const qsizetype index = indexIn(group, item.id);
    if (index < 0) return false;
    return index + offset >= 0 && index + offset < group.size();
}

bool PocketStore::moveBy(const PocketItem& item, int offset) {
    if (offset == 0) return false;
    QList<PocketItem> order = orderedItems(item.drawer());
    const qsizetype position = indexIn(order, item.id);
    if (position < 0) return false;
    QList<qsizetype> group;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order.at(i).isPinned() == item.isPinned()) group.append(i);
    }
    const qsizetype place = group.indexOf(position);
    if (place < 0 || place + offset < 0 || place + offset >= group.size()) return false;
    order.swapItemsAt(position, group.at(place + offset));
    return applyOrder(order, item.drawer());
}

bool PocketStore::reorder(const QUuid& dragged, const QUuid& target, const QString& drawerID) {
    if (dragged == target) return false;
    const qsizetype draggedIndex = indexOfItem(dragged);
    const qsizetype targetIndex = indexOfItem(target);
    if (draggedIndex < 0 || targetIndex < 0) return false;
    const PocketItem& moving = items_.at(draggedIndex);
    const PocketItem& before = items_.at(targetIndex);
    if (moving.drawer() != drawerID || before.drawer() != drawerID || moving.isPinned() != before.isPinned()) {
        return false;
    }
    QList<PocketItem> order = orderedItems(drawerID);
    const PocketItem taken = order.takeAt(indexIn(order, dragged));
    order.insert(indexIn(order, target), taken);
    return applyOrder(order, drawerID);
}

bool PocketStore::moveToEnd(const QUuid& id, const QString& drawerID) {
    QList<PocketItem> order = orderedItems(drawerID);
    const qsizetype index = indexIn(order, id);
    if (index < 0) return false;
    const PocketItem moving = order.takeAt(index);
    qsizetype last = order.size() - 1;
    while (last >= 0 && order.at(last).isPinned() != moving.isPinned()) --last;
    if (last >= 0) {
        order.insert(last + 1, moving);
    } else if (moving.isPinned()) {
        order.prepend(moving);
    } else {
        order.append(moving);
    }
    return applyOrder(order, drawerID);
}

bool PocketStore::applyOrder(const QList<PocketItem>& wanted, const QString& drawerID) {
    QList<PocketItem> current;
    for (const PocketItem& item : items_) {
        if (item.drawer() == drawerID) current.append(item);
    }
    if (wanted.size() != current.size() || idsOf(wanted) != idsOf(current)) return false;
    QList<PocketItem> reordered = items_;
    qsizetype next = 0;
    for (PocketItem& item : reordered) {
        if (item.drawer() == drawerID) item = wanted.at(next++);
    }
    if (reordered == items_) return true;
    return commitItems(std::move(reordered));
}

bool PocketStore::acceptReorder(const QMimeData& data, const PocketItem& target, const QString& drawerID) {
    return acceptDraggedItem(data,
                             [this, target = target.id, drawerID](const QUuid& id) { reorder(id, target, drawerID); });
}

bool PocketStore::acceptReorderAtEnd(const QMimeData& data, const QString& drawerID) {
    return acceptDraggedItem(data, [this, drawerID](const QUuid& id) { moveToEnd(id, drawerID); });
}

bool PocketStore::acceptDraggedItem(const QMimeData& data, std::function<void(const QUuid&)> action) {
    const auto dragged = draggedItemID(data);
    if (!dragged) return false;
    services_.scheduler.nextTurn(this, [id = *dragged, action = std::move(action)] { action(id); });
    return true;
}

}  // namespace tavlo::pocket
