#pragma once

#include <memory>

namespace tavlo::notifications {

// Plays one short sound; tests hand in a fake, since build machines have no sound card.
class NotificationSoundPlayer {
public:
    virtual ~NotificationSoundPlayer() = default;
    virtual bool isPlaying() const = 0;
    // `volume` from 0 to 1. False when there is no output to play it on.
    virtual bool play(double volume) = 0;
};

// The bundled "zibo-pop" WAV through the audio module; none when the resource or the module is missing (logged).
std::unique_ptr<NotificationSoundPlayer> bundledPopSound();

}  // namespace tavlo::notifications
