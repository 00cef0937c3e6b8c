#pragma once

#include <functional>

#include "ui/kit/SettingsSection.h"

class QPushButton;

namespace tavlo::core {
class Preferences;
template <typename T>
struct PreferenceKey;
}  // namespace tavlo::core

namespace tavlo::ui::kit {
class KitLabel;
class SettingsRow;
class SettingsToggle;
}  // namespace tavlo::ui::kit

namespace tavlo::voice {

class MokuTaskTimer;

// The "Ses" section of the settings window: the voice switch, the natural
// voice switch and, while a task timer is stored, its end with a cancel button.
class MokuVoiceSettings : public ui::kit::SettingsSection {
    Q_OBJECT
public:
    // What the section needs of the conversation hub: whether the request in
    // progress came by voice, and stopping it.
    struct Hub {
        std::function<bool()> isVoiceRequest;
        std::function<void()> cancel;
    };

    MokuVoiceSettings(core::Preferences& preferences, MokuTaskTimer& timer, Hub hub, QWidget* parent = nullptr);

    ui::kit::SettingsToggle* voiceToggle() const { return enabled_; }
    ui::kit::SettingsToggle* naturalVoiceToggle() const { return naturalVoice_; }
    // The timer's divider and row, shown together.
    QWidget* timerRow() const { return timerRow_; }
    ui::kit::KitLabel* timerTitle() const;
    QPushButton* cancelTimerButton() const { return cancelTimer_; }

private:
    ui::kit::SettingsToggle* boundToggle(const QString& title, const QString& detail, const QString& symbol,
                                         const core::PreferenceKey<bool>& key);
    void showTimer();

    core::Preferences& preferences_;
    MokuTaskTimer& timer_;
    Hub hub_;
    ui::kit::SettingsToggle* enabled_;
    ui::kit::SettingsToggle* naturalVoice_;
    QWidget* timerRow_;
    ui::kit::SettingsRow* timerLine_;
    QPushButton* cancelTimer_;
};

}  // namespace tavlo::voice
