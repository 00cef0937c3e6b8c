#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "app/ports/DrawerController.h"
#include "drawer/DrawerController.h"
#include "drawer/DrawerNeighbours.h"
#include "drawer/LocalCommandExecutor.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::onboarding {
class MokuOnboardingGate;
}
namespace tavlo::platform {
class GlobalHotKey;
class PointerWatch;
}  // namespace tavlo::platform
namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::app {

class ApplicationControl;
class LauncherNotices;

namespace ports {
class MokuVoice;
class ZiboAssistant;
}  // namespace ports

// The voice hub port as the drawer controller sees it; the local command
// handler goes to the hub and to the assistant's tool calls alike.
class ShellDrawerVoice : public drawer::DrawerVoice {
public:
    ShellDrawerVoice(ports::MokuVoice& voice, ports::ZiboAssistant& assistant) : voice_(voice), assistant_(assistant) {}
    bool sessionActive() const override;
    void cancel() override;
    void endWindowRecording() override;
    void dismissReplyBubble() override;
    void installLocalCommands(drawer::LocalCommandHandler handler) override;

private:
    ports::MokuVoice& voice_;
    ports::ZiboAssistant& assistant_;
};

// The services the drawer's start brings up, as far as they exist.
class ShellReadyServices : public drawer::ReadyServices {
public:
    // `drawers` is asked for the drawer store when the launcher's entries first go in.
    ShellReadyServices(ApplicationControl& application, const core::Preferences& preferences,
                       std::function<void()> startNotificationMonitor, std::function<pocket::PocketStore&()> drawers);
    ~ShellReadyServices() override;
    // Takes the launcher's shortcuts and folders into the drawers, once per
    // store, and from then on tells on the drawers' error line what the
    // launcher could not read or save, beside what the settings file lost.
    void importShortcuts(launcher::Store& store) override;
    void startNotificationMonitor() override { startNotificationMonitor_(); }
    void refreshCatalogue() override;
    void startMorningSummary() override;
    void activateApplication() override;
    // Tells on the drawers' error line what the start set aside; until the
    // launcher's entries went in, it waits for them.
    void tellSetAside(const QString& text);

private:
    ApplicationControl& application_;
    const core::Preferences& preferences_;
    std::function<void()> startNotificationMonitor_;
    std::function<pocket::PocketStore&()> drawers_;
    std::unique_ptr<LauncherNotices> launcherNotices_;
    QStringList setAsideToTell_;
};

// The assistant's glow around the screen it works on.
class AssistantScreenAura : public drawer::ScreenAura {
public:
    void end() override;
};

// The drawer port over the one drawer controller, with the desktop's island,
// pointer, hot key and preferences.
class ShellDrawer : public ports::DrawerController {
public:
    struct Desktop {
        core::Preferences& preferences;
        onboarding::MokuOnboardingGate& gate;
        drawer::DrawerIsland& island;
        platform::PointerWatch& pointer;
        platform::GlobalHotKey& hotKey;
    };

    ShellDrawer(Desktop desktop, ports::MokuVoice& voice, ports::ZiboAssistant& assistant,
                ApplicationControl& application, std::function<void()> startNotificationMonitor);
    ~ShellDrawer() override;

    void start(launcher::Store& store, std::function<void()> openSettings) override;
    void suspendForOnboarding() override { controller_.suspendForOnboarding(); }
    void resumeAfterOnboarding() override { controller_.resumeAfterOnboarding(); }
    void bringZiboToFront() override { controller_.bringZiboToFront(); }
    bool auxiliaryPresented() const override { return controller_.auxiliaryPresented(); }
    void setAuxiliaryPresented(bool presented) override { controller_.setAuxiliaryPresented(presented); }
    void positionSettingsWindow(QWidget* window) override { controller_.positionSettingsWindow(window); }

    drawer::DrawerController& controller() { return controller_; }
    void tellSetAside(const QString& text) { ready_.tellSetAside(text); }

private:
    ShellDrawerVoice voice_;
    ShellReadyServices ready_;
    AssistantScreenAura aura_;
    std::unique_ptr<drawer::DrawerWatches> watches_;
    drawer::LocalCommandExecutor commands_;
    drawer::DrawerController controller_;
};

}  // namespace tavlo::app
