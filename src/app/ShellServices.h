#pragma once

#include <QIcon>

namespace tavlo::core {
class NotificationBus;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::onboarding {
class MokuOnboardingGate;
}

namespace tavlo::app {

class ApplicationControl;
class StatusBar;

namespace ports {
class CapabilityMonitors;
class DrawerController;
class MokuAccountSession;
class MokuNotchIsland;
class MokuUpdates;
class MokuVoice;
class MokuWelcomeController;
class SettingsView;
class ZiboAssistant;
class ZiboVudeAppearance;
class ZiboVudeLocal;
class ZiboVudeWindowControls;
}  // namespace ports

// Everything the shell starts, handed in so that a test can put recording
// fakes in every place and a later subsystem can replace its placeholder
// without touching the start-up code.
struct ShellServices {
    core::Scheduler& scheduler;
    core::NotificationBus& bus;
    onboarding::MokuOnboardingGate& gate;
    ApplicationControl& application;
    StatusBar& statusBar;
    QIcon brandIcon;
    ports::MokuUpdates& updates;
    ports::ZiboVudeAppearance& vudeAppearance;
    ports::ZiboVudeLocal& vudeLocal;
    ports::ZiboVudeWindowControls& windowControls;
    ports::SettingsView& settingsView;
    ports::MokuWelcomeController& welcome;
    ports::DrawerController& drawer;
    ports::CapabilityMonitors& capabilities;
    ports::MokuVoice& voice;
    ports::ZiboAssistant& assistant;
    ports::MokuAccountSession& account;
    ports::MokuNotchIsland& island;
};

}  // namespace tavlo::app
