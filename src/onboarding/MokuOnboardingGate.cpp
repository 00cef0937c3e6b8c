#include "onboarding/MokuOnboardingGate.h"

#include "core/NotificationBus.h"
#include "core/Preferences.h"

namespace tavlo::onboarding {

MokuOnboardingGate::MokuOnboardingGate(core::Preferences& preferences, core::NotificationBus& bus)
    : preferences_(preferences), bus_(bus) {}

MokuOnboardingGate& MokuOnboardingGate::shared() {
    static MokuOnboardingGate gate(core::Preferences::shared(), core::NotificationBus::shared());
    return gate;
}

bool MokuOnboardingGate::isComplete() const {
    return completed.read(preferences_);
}

void MokuOnboardingGate::complete() {
    const bool wasComplete = isComplete();
    completed.write(preferences_, true);
    if (!wasComplete) bus_.post(stateDidChange);
}

void MokuOnboardingGate::reset() {
    const bool wasComplete = isComplete();
    completed.remove(preferences_);
    if (wasComplete) bus_.post(stateDidChange);
}

}  // namespace tavlo::onboarding
