#pragma once

#include <QList>
#include <QString>

#include "pocket/PocketDrawer.h"
#include "pocket/PocketItem.h"

namespace tavlo::surfaces {

// The items of the drawer view's grid: those whose title, a space and value
// contain the query with case and diacritics folded the Turkish way
// ("cekmece" finds "Çekmece"). The query is used as typed, so a single space
// matches every item; the order is the store's.
QList<pocket::PocketItem> filteredPocketItems(const QList<pocket::PocketItem>& items, const QString& query);

// The title of the drawer `id`; "Gelenler" when no drawer has that id.
QString pocketDrawerName(const QList<pocket::PocketDrawer>& drawers, const QString& id);

}  // namespace tavlo::surfaces
