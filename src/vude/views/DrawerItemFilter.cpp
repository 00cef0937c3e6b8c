#include "vude/views/DrawerItemFilter.h"

#include "core/Text.h"

namespace tavlo::vude::views {

QList<pocket::PocketItem> drawerItems(const QList<pocket::PocketItem>& items, const QString& drawerID,
                                      const QString& search) {
    const QString needle = core::turkishLower(search);
    QList<pocket::PocketItem> kept;
    for (const pocket::PocketItem& item : items) {
        if (item.drawer() != drawerID) continue;
        if (!search.isEmpty() && !core::turkishLower(item.title()).contains(needle)) continue;
        kept.append(item);
    }
    return kept;
}

}  // namespace tavlo::vude::views
