#include "island/PlaceholderNeighbours.h"

#include "core/Logging.h"

namespace tavlo::island {

void PlaceholderSurroundings::showVude() {
    if (loggedVude_) return;
    loggedVude_ = true;
    qCInfo(lcApp) << "No vude strip yet: island requests only reach the notification bus";
}

}  // namespace tavlo::island
