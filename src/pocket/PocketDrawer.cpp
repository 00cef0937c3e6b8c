#include "pocket/PocketDrawer.h"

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
    return core::ZiboStoredText::display(name);
}

bool sameDrawerName(const QString& a, const QString& b) {
    return core::turkishLower(a) == core::turkishLower(b) || a.toCaseFolded() == b.toCaseFolded();
}

}  // namespace tavlo::pocket
