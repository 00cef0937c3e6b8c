#include "app/placeholders/PlaceholderDrawer.h"

#include "app/ApplicationControl.h"
#include "app/ports/MokuVoice.h"
#include "onboarding/MokuOnboardingGate.h"

namespace tavlo::app::placeholders {

void PlaceholderDrawer::start(launcher::Store& store, std::function<void()> openSettings) {
    if (!gate_.isComplete() || started_) return;
    started_ = true;
    store_ = &store;
    openSettings_ = std::move(openSettings);
    if (onFirstStart_) onFirstStart_(store);
}

void PlaceholderDrawer::suspendForOnboarding() {
    voice_.cancel();
}

void PlaceholderDrawer::bringZiboToFront() {
    if (!gate_.isComplete()) return;
    resumeAfterOnboarding();
    application_.activate();
}

}  // namespace tavlo::app::placeholders
