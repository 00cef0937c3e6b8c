#pragma once

#include "app/ports/MokuVoice.h"
#include "app/ports/SettingsView.h"

namespace tavlo::app::placeholders {

// A hub with no chat to show texts in: it keeps the greeting rule and writes
// what it would show to the process log.
class PlaceholderVoice : public ports::MokuVoice {
public:
    void cancel() override {}
    void welcomeAfterSetup(const QString& name) override;
    void showLocalAction(const QString& text) override;
    // A notification message from the application itself (the morning summary).
    void publishLocal(const QString& text, const QString& id);

private:
    bool greeted_ = false;
};

// The settings window's content before the settings pages exist: an empty page.
class PlaceholderSettingsView : public ports::SettingsView {
public:
    QWidget* create(launcher::Store& store, QWidget* parent) override;
};

}  // namespace tavlo::app::placeholders
