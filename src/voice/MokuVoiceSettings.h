#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavlo::core {
class Preferences;
}

namespace tavlo::voice {

class MokuTaskTimer;

// The "Ses" section of the settings window: the voice switch, the natural
// voice switch and, while a task timer is stored, its end with a cancel button.
class MokuVoiceSettings : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEnabledKey = QStringLiteral("mokuVoiceEnabled");
    static inline const QString kNaturalVoiceKey = QStringLiteral("mokuNaturalVoice");

    // What the section needs of the conversation hub: whether the request in
    // progress came by voice, and stopping it.
    struct Hub {
        std::function<bool()> isVoiceRequest;
        std::function<void()> cancel;
    };

    MokuVoiceSettings(core::Preferences& preferences, MokuTaskTimer& timer, Hub hub, QWidget* parent = nullptr);

    QCheckBox* voiceToggle() const { return enabled_; }
    QCheckBox* naturalVoiceToggle() const { return naturalVoice_; }
    QWidget* timerRow() const { return timerRow_; }
    QLabel* timerTitle() const { return timerTitle_; }
    QPushButton* cancelTimerButton() const { return cancelTimer_; }

private:
    QCheckBox* addToggle(const QString& title, const QString& detail, const QString& icon, const QString& key);
    void showTimer();

    core::Preferences& preferences_;
    MokuTaskTimer& timer_;
    Hub hub_;
    QCheckBox* enabled_;
    QCheckBox* naturalVoice_;
    QWidget* timerRow_;
    QLabel* timerTitle_;
    QPushButton* cancelTimer_;
};

}  // namespace tavlo::voice
