#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace tavlo::voice::live {

class AnswerPlayer;

// The microphone and the speaker of a live conversation.
class LiveAudio {
public:
    // One converted microphone tap: PCM16 mono at 24 kHz and its level 0…1.
    // Called on the audio thread.
    using Tap = std::function<void(const QByteArray& pcm16, float level)>;

    struct Started {
        std::shared_ptr<AnswerPlayer> player;
        double inputRate = 0;
        unsigned inputChannels = 0;
    };

    virtual ~LiveAudio() = default;
    // The default input device's name; empty when there is none.
    virtual QString inputDeviceName() const = 0;
    // One attempt to start capture and playback, with echo cancellation when
    // `voiceProcessing`; throws when the devices or the processing cannot start.
    virtual Started start(bool voiceProcessing, Tap tap) = 0;
    // Stops capture and playback; harmless when nothing runs.
    virtual void stop() = 0;
};

}  // namespace tavlo::voice::live
