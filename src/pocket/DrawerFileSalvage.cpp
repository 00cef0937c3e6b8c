#include "pocket/DrawerFileSalvage.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>

#include "core/JsonSalvage.h"
#include "core/Uuid.h"
#include "pocket/PocketCoding.h"

namespace tavlo::pocket {
namespace {

void readDrawers(const QJsonArray& entries, SalvagedSnapshot& salvaged) {
    for (const QJsonValue entry : entries) {
        try {
            if (!entry.isObject()) throw core::JsonDecodeError(QStringLiteral("expected object"));
            salvaged.snapshot.drawers.append(decodeDrawer(entry.toObject()));
            ++salvaged.drawersKept;
        } catch (const core::JsonDecodeError&) {
            ++salvaged.drawersLost;
        }
    }
}

void readItems(const QJsonArray& entries, SalvagedSnapshot& salvaged) {
    for (const QJsonValue entry : entries) {
        OptionalMembers optional = OptionalMembers::lenient();
        try {
            if (!entry.isObject()) throw core::JsonDecodeError(QStringLiteral("expected object"));
            salvaged.snapshot.items.append(decodeItem(entry.toObject(), QString(), optional));
            if (optional.dropped()) ++salvaged.itemsIncomplete;
        } catch (const core::JsonDecodeError&) {
            ++salvaged.itemsLost;
        }
    }
}

// Removals, moves and renames find a drawer or an item by its id, so two that share one would be acted on as one:
// the first keeps the id. A renewed drawer keeps no items, since the items name only the id, which the first
// one holds.
void renewRepeatedIDs(SalvagedSnapshot& salvaged) {
    PocketSnapshot& snapshot = salvaged.snapshot;
    QSet<QString> drawerIDs;
    for (PocketDrawer& drawer : snapshot.drawers) {
        if (drawerIDs.contains(drawer.id)) {
            drawer.id = core::newUuidText();
            ++salvaged.drawerIDsRenewed;
        }
        drawerIDs.insert(drawer.id);
    }
    QSet<QUuid> itemIDs;
    for (PocketItem& item : snapshot.items) {
        if (itemIDs.contains(item.id)) {
            item.id = QUuid::createUuid();
            ++salvaged.itemIDsRenewed;
        }
        itemIDs.insert(item.id);
    }
}

// An item of a drawer that did not read would be shown by no view: it goes to the inbox, which is there for it.
void rehomeOrphans(SalvagedSnapshot& salvaged) {
    PocketSnapshot& snapshot = salvaged.snapshot;
    QSet<QString> drawerIDs;
    for (const PocketDrawer& drawer : snapshot.drawers) drawerIDs.insert(drawer.id);
    bool inboxNeeded = false;
    for (PocketItem& item : snapshot.items) {
        if (drawerIDs.contains(item.drawer())) continue;
        if (item.drawer() != kInboxDrawerID) {
            item.drawerID = kInboxDrawerID;
            ++salvaged.itemsRehomed;
        }
        inboxNeeded = true;
    }
    if (inboxNeeded && !drawerIDs.contains(kInboxDrawerID)) snapshot.drawers.prepend(PocketDrawer::inbox());
}

std::optional<SalvagedSnapshot> salvageLayout(const QJsonObject& object) {
    SalvagedSnapshot salvaged;
    const auto version = core::exactInt64(object.value(QStringLiteral("version")));
    if (version && *version != PocketSnapshot::kVersion) return std::nullopt;
    readDrawers(object.value(QStringLiteral("drawers")).toArray(), salvaged);
    // Without a drawer that reads, the layout still has the inbox a fresh store starts with.
    if (salvaged.snapshot.drawers.isEmpty()) salvaged.snapshot.drawers = {PocketDrawer::inbox()};
    readItems(object.value(QStringLiteral("items")).toArray(), salvaged);
    OptionalMembers optional = OptionalMembers::lenient();
    decodeSnapshotChoices(object, salvaged.snapshot, optional);
    renewRepeatedIDs(salvaged);
    rehomeOrphans(salvaged);
    return salvaged;
}

}  // namespace

std::optional<SalvagedSnapshot> salvageSnapshot(const QByteArray& bytes) {
    const core::ReadableJson read = core::readableJson(bytes);
    std::optional<SalvagedSnapshot> salvaged;
    if (read.value.isArray()) {
        salvaged.emplace();
        salvaged->snapshot.drawers = {PocketDrawer::inbox()};
        readItems(read.value.toArray(), *salvaged);
        renewRepeatedIDs(*salvaged);
        rehomeOrphans(*salvaged);
    } else {
        salvaged = salvageLayout(read.value.toObject());
    }
    if (salvaged) salvaged->cut = read.cut;
    return salvaged;
}

std::optional<SalvagedSnapshot> settledSnapshot(PocketSnapshot snapshot) {
    SalvagedSnapshot settled;
    settled.readWhole = true;
    settled.drawersKept = snapshot.drawers.size();
    settled.snapshot = std::move(snapshot);
    renewRepeatedIDs(settled);
    QSet<QString> drawerIDs;
    for (const PocketDrawer& drawer : settled.snapshot.drawers) drawerIDs.insert(drawer.id);
    // Of a layout that read whole, an item of the inbox is out of sight as well when the inbox is missing.
    const auto orphans = std::count_if(settled.snapshot.items.cbegin(), settled.snapshot.items.cend(),
                                       [&](const PocketItem& item) { return !drawerIDs.contains(item.drawer()); });
    rehomeOrphans(settled);
    settled.itemsRehomed = orphans;
    if (settled.drawerIDsRenewed == 0 && settled.itemIDsRenewed == 0 && settled.itemsRehomed == 0) return std::nullopt;
    return settled;
}

bool writtenByNewerVersion(const QByteArray& bytes) {
    const auto version = core::exactInt64(core::readableMembers(bytes).value(QStringLiteral("version")));
    return version && *version > PocketSnapshot::kVersion;
}

std::optional<SalvagedSnapshot> salvageCache(const QByteArray& bytes) {
    const core::ReadableJson read = core::readableJson(bytes);
    std::optional<SalvagedSnapshot> salvaged =
        salvageLayout(read.value.toObject().value(QStringLiteral("snapshot")).toObject());
    if (salvaged) salvaged->cut = read.cut;
    return salvaged;
}

}  // namespace tavlo::pocket
