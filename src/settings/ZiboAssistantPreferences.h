#pragma once

#include <QWidget>

namespace tavlo::core {
class Preferences;
}

namespace tavlo::settings {

class AssistantSettings;
namespace kit {
class KitLabel;
class SettingsDivider;
class SettingsToggle;
}  // namespace kit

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
    kit::SettingsToggle* voice() const { return voice_; }
    kit::SettingsToggle* screen() const { return screen_; }
    kit::SettingsToggle* computer() const { return computer_; }
    kit::SettingsToggle* autoApprove() const { return autoApprove_; }
    kit::KitLabel* warning() const { return warning_; }

private:
    void follow();
    bool voiceEnabled() const;

    AssistantSettings& assistant_;
    core::Preferences& preferences_;
    kit::SettingsToggle* voice_ = nullptr;
    kit::SettingsToggle* screen_;
    kit::SettingsToggle* computer_;
    kit::SettingsDivider* autoApproveDivider_;
    kit::SettingsToggle* autoApprove_;
    kit::KitLabel* warning_;
};

}  // namespace tavlo::settings
