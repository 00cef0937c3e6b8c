#pragma once

#include "app/ports/CapabilityMonitors.h"
#include "app/ports/MokuNotchIsland.h"
#include "app/ports/MokuVoice.h"
#include "app/ports/SettingsView.h"

namespace tavlo::core {
class NotificationBus;
}

namespace tavlo::app::placeholders {

// Monitors that exist but watch nothing until the capabilities subsystem lands.
class PlaceholderCapabilities : public ports::CapabilityMonitors {
public:
    void battery() override { create(battery_, "battery"); }
    void network() override { create(network_, "network"); }
    void wake() override { create(wake_, "wake"); }
    void appNotification() override { create(appNotification_, "app-notification"); }

private:
    static void create(bool& created, const char* name);
    bool battery_ = false;
    bool network_ = false;
    bool wake_ = false;
    bool appNotification_ = false;
};

// A hub with no chat to show texts in: it keeps the greeting rule and writes
// what it would show to the process log.
class PlaceholderVoice : public ports::MokuVoice {
public:
    void cancel() override {}
    void welcomeAfterSetup(const QString& name) override;
    void showLocalAction(const QString& text) override;

private:
    bool greeted_ = false;
};

// The island's open command without an island: it announces the selection.
class PlaceholderIsland : public ports::MokuNotchIsland {
public:
    explicit PlaceholderIsland(core::NotificationBus& bus) : bus_(bus) {}
    void open() override;

private:
    core::NotificationBus& bus_;
};

// The settings window's content before the settings pages exist: an empty page.
class PlaceholderSettingsView : public ports::SettingsView {
public:
    QWidget* create(launcher::Store& store, QWidget* parent) override;
};

}  // namespace tavlo::app::placeholders
