#include "notifications/MokuNotificationSound.h"

#include "core/Preferences.h"

namespace tavlo::notifications {

namespace {
constexpr double kVolume = 0.8;
}

MokuNotificationSound::MokuNotificationSound(core::Preferences& preferences, std::function<bool()> quietFocus,
                                             PlayerFactory makePlayer)
    : preferences_(preferences), quietFocus_(std::move(quietFocus)), makePlayer_(std::move(makePlayer)) {}

bool MokuNotificationSound::enabled() const {
    return enabledPreference.read(preferences_);
}

bool MokuNotificationSound::play() {
    if (!created_) {
        created_ = true;
        player_ = makePlayer_();
    }
    if (!player_) return false;
    if (player_->isPlaying() || quietFocus_()) return true;
    return player_->play(kVolume);
}

}  // namespace tavlo::notifications
