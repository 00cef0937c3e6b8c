#include "app/DefaultShell.h"

#include "app/ShellNeighbours.h"
#include "capabilities/MorningSummary.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "drawer/VelnarBrand.h"
#include "island/MokuNotchIsland.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/linux/X11PointerWatch.h"
#include "server/MokuAccount.h"
#include "ui/ComboBoxNames.h"
#include "ui/FocusToldOnJoin.h"
#include "ui/KeyboardHabits.h"
#include "voice/MokuVoice.h"
#include "vude/DrawerFolderWatch.h"

namespace tavlo::app {

using onboarding::MokuOnboardingGate;

DefaultShell::DefaultShell(std::unique_ptr<ShownTrayIcon> trayIcon)
    : statusBar_(core::processScheduler(), core::Preferences::shared(), std::move(trayIcon)),
      updates_(MokuOnboardingGate::shared()),
      vudeAppearance_(vude::ZiboVudeAppearance::shared()),
      account_(sharedAccountWithShellNeighbours()),
      welcome_(sharedAccountWithShellNeighbours(), drawer_, application_),
      notificationMonitor_(voice_),
      assistant_(drawer_),
      drawerIsland_(island::MokuNotchIsland::shared(), core::Preferences::shared()),
      drawer_({core::Preferences::shared(), MokuOnboardingGate::shared(), drawerIsland_,
               platform::X11PointerWatch::shared(), hotKey_},
              voice_, assistant_, application_,
              [this] {
                  notificationMonitor_.start();
                  vude::DrawerFolderWatch::shared().start();
              }),
      services_{core::processScheduler(),
                core::NotificationBus::shared(),
                MokuOnboardingGate::shared(),
                application_,
                statusBar_,
                drawer::VelnarBrand::icon(),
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
    // Before any window is made: each window and popover keeps the desktop’s keyboard habits, a named drop-down list
    // is heard by its name, and a window that took the keys before the accessibility bus was joined is heard once it
    // is.
    ui::installKeyboardHabits();
    ui::installComboBoxNames();
    ui::installFocusToldOnJoin();
    capabilities::MorningSummary::voiceHub() = [this](const QString& text, const QString& id) {
        sharedVoiceHub().publishLocal(text, id);
    };
}

}  // namespace tavlo::app
