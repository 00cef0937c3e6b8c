#pragma once

#include <memory>

#include "app/AccountSession.h"
#include "app/ApplicationControl.h"
#include "app/SharedAssistant.h"
#include "app/SharedCapabilityMonitors.h"
#include "app/SharedIsland.h"
#include "app/ShellDrawer.h"
#include "app/ShellMeetings.h"
#include "app/ShellNotificationMonitor.h"
#include "app/ShellServices.h"
#include "app/ShellSettings.h"
#include "app/ShellUpdates.h"
#include "app/ShellVoice.h"
#include "app/ShellWelcome.h"
#include "app/StatusBar.h"
#include "app/VudeAppearancePort.h"
#include "app/VudeLocalPort.h"
#include "core/ProcessTime.h"
#include "drawer/NotchIslandAdapter.h"
#include "platform/SleepAndLock.h"
#include "platform/linux/X11GlobalHotKey.h"

namespace tavlo::app {

// The services the running program starts with. Each subsystem that is not
// built yet is stood in for by its placeholder; docs/architecture.md lists
// them, and each subsystem's own work swaps its placeholder out here.
class DefaultShell {
public:
    // `trayIcon`, shown before the services were built, is the status item's once it is installed.
    explicit DefaultShell(std::unique_ptr<ShownTrayIcon> trayIcon = nullptr);
    ShellServices& services() { return services_; }
    void showMeetings() { meetings_.show(); }

private:
    QtApplicationControl application_;
    TrayStatusBar statusBar_;
    ShellUpdates updates_;
    VudeAppearancePort vudeAppearance_;
    VudeWindowControlsPort windowControls_;
    AccountSession account_;
    ShellWelcome welcome_;
    ShellVoice& voice_ = ShellVoice::shared();
    ShellNotificationMonitorStart notificationMonitor_;
    SharedAssistant assistant_;
    drawer::NotchIslandAdapter drawerIsland_;
    platform::X11GlobalHotKey hotKey_;
    ShellDrawer drawer_;
    ShellSettingsView settingsView_{drawer_.controller(), updates_.service(), [this] { welcome_.show(); }};
    SharedCapabilityMonitors capabilities_;
    SharedIsland island_;
    // After the account, which installs the calendar that the island it builds reads.
    VudeLocalPort vudeLocal_{drawer_};
    ShellServices services_;
    ShellMeetings meetings_{[this](const QString& text) { drawer_.tellSetAside(text); }};
};

}  // namespace tavlo::app
