#include "surfaces/PocketViewRules.h"

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::surfaces {

QList<pocket::PocketItem> filteredPocketItems(const QList<pocket::PocketItem>& items, const QString& query) {
    if (query.isEmpty()) return items;
    QList<pocket::PocketItem> kept;
    for (const pocket::PocketItem& item : items)
        if (core::foldedContains(item.title() + QLatin1Char(' ') + item.value, query)) kept << item;
    return kept;
}

QString pocketDrawerName(const QList<pocket::PocketDrawer>& drawers, const QString& id) {
    for (const pocket::PocketDrawer& drawer : drawers)
        if (drawer.id == id) return drawer.title();
    return core::localized("Gelenler");
}

}  // namespace tavlo::surfaces
