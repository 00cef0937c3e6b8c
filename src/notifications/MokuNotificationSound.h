#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/PreferenceKey.h"
#include "notifications/NotificationSoundPlayer.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::notifications {

// The notification sound: its on/off preference and the rule that keeps it
// silent while a focus session holds notifications back.
class MokuNotificationSound {
public:
    static inline const core::PreferenceKey<bool> enabledPreference{QStringLiteral("mokuNotificationSound"), true};
    using PlayerFactory = std::function<std::unique_ptr<NotificationSoundPlayer>()>;

    // `quietFocus` is true while a focus session holds notifications back.
    MokuNotificationSound(core::Preferences& preferences, std::function<bool()> quietFocus,
                          PlayerFactory makePlayer = bundledPopSound);

    // On unless the preference says false.
    bool enabled() const;
    // A request while the sound plays is dropped, not queued. False when the
    // sound cannot be played at all: no sound file, no audio module or no output.
    bool play();

private:
    core::Preferences& preferences_;
    std::function<bool()> quietFocus_;
    PlayerFactory makePlayer_;
    bool created_ = false;
    std::unique_ptr<NotificationSoundPlayer> player_;
};

}  // namespace tavlo::notifications
