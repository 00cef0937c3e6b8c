#include "app/ShellUpdates.h"

#include "agenda/AgendaCapability.h"
#include "agenda/MokuAgendaCreation.h"
#include "app/ShellVoice.h"
#include "base/DeploymentConfig.h"
#include "core/ProcessTime.h"
#include "meetings/MeetingActivity.h"
#include "onboarding/MokuOnboardingGate.h"
#include "voice/MokuVoice.h"

namespace tavlo::app {
namespace {

std::optional<QString> deploymentText(std::string_view key) {
    const auto value = base::DeploymentConfig::current().string(key);
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

}  // namespace

ShellUpdates::ShellUpdates(onboarding::MokuOnboardingGate& gate)
    : service_({[] { return base::DeploymentConfig::current().boolean(base::deployment_keys::kUpdatesEnabled); },
                {},
                [&gate] {
                    const voice::MokuVoice& hub = sharedVoiceHub();
                    return settings::OpenWork{gate.isComplete(),
                                              hub.isBusy(),
                                              hub.sessionActive(),
                                              meetings::MeetingActivity::shared().isActive(),
                                              hub.draft(),
                                              agenda::MokuAgendaCreation::shared().draft().has_value(),
                                              !agenda::AgendaCapability::reminders().completingIDs().isEmpty()};
                },
                core::processScheduler(),
                deploymentText(base::deployment_keys::kVersion),
                deploymentText("CFBundleVersion")}) {}

}  // namespace tavlo::app
