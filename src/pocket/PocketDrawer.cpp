#include "pocket/PocketDrawer.h"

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

}  // namespace tavlo::pocket
