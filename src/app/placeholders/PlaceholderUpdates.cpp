#include "app/placeholders/PlaceholderUpdates.h"

#include "base/DeploymentConfig.h"
#include "core/Localization.h"
#include "onboarding/MokuOnboardingGate.h"

namespace tavlo::app::placeholders {

void PlaceholderUpdates::start() {
    const auto enabled = base::DeploymentConfig::current().boolean(base::deployment_keys::kUpdatesEnabled);
    if (enabled.value_or(false)) {
        status_ = core::localized("Güncelleme denetimi başlatılamadı. Zibo’yu yeniden açıp dene.");
    } else {
        status_ = core::localized("Bu test paketinde güncelleme denetimi kapalı.");
    }
}

bool PlaceholderUpdates::shouldDefer() const {
    return !gate_.isComplete();
}

}  // namespace tavlo::app::placeholders
