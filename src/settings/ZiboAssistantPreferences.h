#pragma once

#include <QWidget>

namespace tavlo::core {
class Preferences;
}

namespace tavlo::ui::kit {
class KitLabel;
class SettingsDivider;
class SettingsToggle;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class AssistantSettings;

// The switches that decide what the assistant may do on this computer: voice
// (only with `includesVoice`), screen help, computer use and, while computer
// use is on, acting without asking. They store preferences only and grant no
// system permission. The onboarding shows it with the voice switch, the chat
// page without.
class ZiboAssistantPreferences : public QWidget {
    Q_OBJECT
public:
    ZiboAssistantPreferences(AssistantSettings& assistant, core::Preferences& preferences, bool includesVoice = true,
                             QWidget* parent = nullptr);

    // In their order on screen; null for a switch that is not part of this block.
    ui::kit::SettingsToggle* voice() const { return voice_; }
    ui::kit::SettingsToggle* screen() const { return screen_; }
    ui::kit::SettingsToggle* computer() const { return computer_; }
    ui::kit::SettingsToggle* autoApprove() const { return autoApprove_; }
    ui::kit::KitLabel* warning() const { return warning_; }

private:
    void follow();
    bool voiceEnabled() const;

    AssistantSettings& assistant_;
    core::Preferences& preferences_;
    ui::kit::SettingsToggle* voice_ = nullptr;
    ui::kit::SettingsToggle* screen_;
    ui::kit::SettingsToggle* computer_;
    ui::kit::SettingsDivider* autoApproveDivider_;
    ui::kit::SettingsToggle* autoApprove_;
    ui::kit::KitLabel* warning_;
};

}  // namespace tavlo::settings
