#include "pocket/PocketDrawer.h"

#include <algorithm>

#include "core/Text.h"
#include "core/Uuid.h"
#include "core/ZiboLanguage.h"
#include "pocket/PocketItem.h"

namespace tavlo::pocket {

PocketDrawer PocketDrawer::inbox() {
    return {kInboxDrawerID, QStringLiteral("Gelenler")};
}

PocketDrawer PocketDrawer::named(const QString& name) {
    return {core::newUuidText(), name};
}

QString PocketDrawer::title() const {
    return core::shownAsWritten(core::ZiboStoredText::display(name));
}

QString defaultDrawerID(const QList<PocketDrawer>& drawers) {
    const bool hasInbox = std::any_of(drawers.cbegin(), drawers.cend(),
                                      [](const PocketDrawer& drawer) { return drawer.id == kInboxDrawerID; });
    if (hasInbox || drawers.isEmpty()) return kInboxDrawerID;
    return drawers.first().id;
}

bool sameDrawerName(const QString& a, const QString& b) {
    return core::turkishLower(a) == core::turkishLower(b) || a.toCaseFolded() == b.toCaseFolded();
}

}  // namespace tavlo::pocket
