#include "island/PlaceholderNeighbours.h"

#include "core/Logging.h"
#include "core/Preferences.h"

namespace tavlo::island {

std::optional<double> StoredTaskTimer::deadline() const {
    const std::optional<double> stored = preferences_.real(QString::fromLatin1(key));
    if (!stored || *stored <= 0) return std::nullopt;
    return stored;
}

bool StoredTaskTimer::clear() {
    const bool hadTimer = deadline().has_value();
    preferences_.remove(QString::fromLatin1(key));
    return hadTimer;
}

void PlaceholderSurroundings::showVude() {
    if (loggedVude_) return;
    loggedVude_ = true;
    qCInfo(lcApp) << "No vude strip yet: island requests only reach the notification bus";
}

}  // namespace tavlo::island
