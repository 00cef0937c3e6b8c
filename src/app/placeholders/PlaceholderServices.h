#pragma once

#include "app/ports/MokuVoice.h"
#include "app/ports/SettingsView.h"

namespace tavlo::app::placeholders {

// A hub with no chat to show texts in: it keeps the greeting rule and writes
// what it would show to the process log; no voice session, recording or
// reply bubble ever exists.
class PlaceholderVoice : public ports::MokuVoice {
public:
    void cancel() override {}
    void welcomeAfterSetup(const QString& name) override;
    void showLocalAction(const QString& text) override;
    bool sessionActive() const override { return false; }
    void endWindowRecording() override {}
    void dismissReplyBubble() override {}
    // Kept for the hub to come; nothing here takes typed or spoken requests.
    void setLocalCommands(drawer::LocalCommandHandler handler) override { localCommands_ = std::move(handler); }
    // A notification message from the application itself (the morning summary).
    void publishLocal(const QString& text, const QString& id);

private:
    bool greeted_ = false;
    drawer::LocalCommandHandler localCommands_;
};

// The settings window's content before the settings pages exist: an empty page.
class PlaceholderSettingsView : public ports::SettingsView {
public:
    QWidget* create(launcher::Store& store, QWidget* parent) override;
};

}  // namespace tavlo::app::placeholders
