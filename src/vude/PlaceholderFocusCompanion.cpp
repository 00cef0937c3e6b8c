#include "vude/PlaceholderFocusCompanion.h"

#include "core/Logging.h"

namespace tavlo::vude {

void PlaceholderFocusCompanion::showCompanion() {
    logOnce();
}

void PlaceholderFocusCompanion::startSpotlight() {
    logOnce();
}

void PlaceholderFocusCompanion::logOnce() {
    if (logged_) return;
    logged_ = true;
    qCInfo(lcApp) << "No focus companion or spotlight yet: the session runs without them";
}

}  // namespace tavlo::vude
