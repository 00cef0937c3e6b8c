#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

namespace tavlo::meetings {

// Plays one recording held in memory.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual bool prepareToPlay() = 0;
    // Starts, or continues where it stood; from the start again after the end.
    virtual bool play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double currentTime() const = 0;
    virtual void setCurrentTime(double seconds) = 0;
    virtual double duration() const = 0;
};

// Makes a player for a whole audio file; throws MeetingError for bytes it cannot read.
using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>(const QByteArray& file)>;

// FFmpeg decodes, the audio module plays on the default output; throws MeetingError when a module is missing.
std::unique_ptr<AudioPlayer> makeQtAudioPlayer(const QByteArray& file);

}  // namespace tavlo::meetings
