#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/AudioFrames.h"

namespace tavlo::platform {

// What a two-way voice stream hands to its user, always on the stream's own
// thread and one call at a time.
class DuplexAudioClient {
public:
    virtual ~DuplexAudioClient() = default;
    // The speaker has played out the first `frames` frames that fill() gave
    // (frames dropped by dropPlayback() count as played). Called before each
    // capture and each fill once the sound server has told the position.
    virtual void played(qint64 frames) = 0;
    // The speaker was playing frame `frame` (counted as for played()) at
    // `seconds` on the monotonic clock (std::chrono::steady_clock), as the
    // sound server dated it: exact however late this runs. A few times a
    // second while the speaker plays.
    virtual void heard(qint64 frame, double seconds) = 0;
    // The microphone's next mono frames, at the input's rate: at least what
    // the last call asked for (a fragment's worth before the first), so a
    // server that delivers in small pieces wakes the work once per need. By
    // now the microphone has recorded `recordedSeconds` of its stream (0
    // while the sound server has not said): that dates the frames whenever
    // this runs. Returns how many frames it wants before the next call (0:
    // any).
    virtual qint64 captured(const float* samples, qint64 count, double recordedSeconds) = 0;
    // The speaker's next `count` mono frames, at the playback rate.
    virtual void fill(float* out, qint64 count) = 0;
};

// The default microphone and speaker, opened together as mono float streams
// whose own wake-ups drive the work: the speaker asks for audio a request at a
// time, the microphone hands it over a fragment at a time.
class DuplexAudio {
public:
    struct Input {
        QString name;  // the device's description
        int rate = 0;
        int channels = 0;
    };
    struct Request {
        int captureRate = 48000;
        int playbackRate = 24000;
        double playbackBufferSeconds = 0.2;  // how far the speaker plays ahead of fill()
        double playbackRequestSeconds = 0.05;
        double captureFragmentSeconds = 0.05;
    };

    virtual ~DuplexAudio() = default;
    // The default microphone; none when there is no microphone or no sound server.
    virtual std::optional<Input> defaultInput() const = 0;
    // Starts both streams; the client is called from its return until close()
    // returns. Throws AudioError when either stream cannot start.
    virtual void open(const Request& request, DuplexAudioClient& client) = 0;
    // Drops what the speaker still holds, so none of it is heard. Any thread,
    // never blocks; harmless while closed.
    virtual void dropPlayback() = 0;
    // Stops both streams; harmless while closed. Not on the streams' thread.
    virtual void close() = 0;
};

}  // namespace tavlo::platform
