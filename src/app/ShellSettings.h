#pragma once

#include <functional>
#include <memory>

#include "app/ports/SettingsView.h"
#include "settings/SettingsNeighbours.h"
#include "settings/SettingsSync.h"
#include "settings/SettingsSystem.h"

namespace tavlo::drawer {
class DrawerController;
}

namespace tavlo::settings {
class AssistantSettings;
class MokuUpdates;
}  // namespace tavlo::settings

namespace tavlo::app {

// The assistant's switches and search folders over the shared assistant, as
// the settings window and the welcome window show them.
settings::AssistantSettings& sharedAssistantSettings();

// The views of the other subsystems that the settings pages place, over the
// running program's shared services.
settings::PlacedViews placedViews(settings::SettingsSystem& system, settings::SettingsSync& sync,
                                  settings::MokuUpdates& updates, std::function<void()> showWelcome);

// The settings window's content over the running program's services: the
// drawer controller's requests, the account and its memories, the drawer
// store, the desktop, and the views the other subsystems own.
class ShellSettingsView : public ports::SettingsView {
public:
    // `showWelcome` opens the welcome window, where signing in happens.
    ShellSettingsView(drawer::DrawerController& drawer, settings::MokuUpdates& updates,
                      std::function<void()> showWelcome);
    ~ShellSettingsView() override;
    QWidget* create(launcher::Store& store, QWidget* parent) override;

private:
    drawer::DrawerController& drawer_;
    settings::MokuUpdates& updates_;
    std::function<void()> showWelcome_;
    std::unique_ptr<settings::SettingsRequests> requests_;
    std::unique_ptr<settings::SettingsAccount> account_;
    std::unique_ptr<settings::SettingsDrawers> drawers_;
    std::unique_ptr<settings::SettingsSystem> system_;
    std::unique_ptr<settings::SettingsSync> sync_;
};

}  // namespace tavlo::app
