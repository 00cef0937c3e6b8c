#include "app/DefaultShell.h"

#include "app/ShellNeighbours.h"
#include "capabilities/MorningSummary.h"
#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/ZiboCharacter.h"
#include "onboarding/MokuOnboardingGate.h"
#include "pocket/PocketStore.h"
#include "server/MokuAccount.h"
#include "voice/MokuVoice.h"

namespace tavlo::app {

using onboarding::MokuOnboardingGate;

DefaultShell::DefaultShell()
    : updates_(MokuOnboardingGate::shared()),
      vudeAppearance_(core::Preferences::shared()),
      account_(sharedAccountWithShellNeighbours()),
      welcome_(account_),
      notificationMonitor_(voice_),
      drawer_(MokuOnboardingGate::shared(), voice_, application_,
              [this](launcher::Store& launcher) {
                  pocket::PocketStore::shared().importShortcuts(launcher);
                  notificationMonitor_.start();
                  capabilities::MorningSummary::shared().start();
              }),
      assistant_(drawer_),
      services_{core::systemScheduler(),
                core::NotificationBus::shared(),
                MokuOnboardingGate::shared(),
                application_,
                statusBar_,
                island::ZiboCharacter::image(island::ZiboExpression::neutral),
                updates_,
                vudeAppearance_,
                vudeLocal_,
                windowControls_,
                settingsView_,
                welcome_,
                drawer_,
                capabilities_,
                voice_,
                assistant_,
                account_,
                island_} {
    capabilities::MorningSummary::voiceHub() = [this](const QString& text, const QString& id) {
        sharedVoiceHub().publishLocal(text, id);
    };
}

}  // namespace tavlo::app
