#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/AudioFrames.h"
#include "platform/DuplexAudio.h"
#include "platform/RecordingClock.h"

namespace tavlo::platform {

// The texts of the sound server's failures, from the program's localisation
// table, which the module cannot reach itself.
struct PulseFailureTexts {
    std::function<QString()> server;   // no connection to the sound server
    std::function<QString()> streams;  // the microphone's or the speaker's stream did not start
    std::function<QString()> capture;  // an application's sound cannot be taken
};

// Sound taken from the server into one mono stream (one application's, or the
// microphone's); open() and close() block, so they run off the main thread.
class PulseCapture {
public:
    virtual ~PulseCapture() = default;
    // Throws AudioError.
    virtual void open() = 0;
    virtual void close() = 0;
};

// What an application's tap follows and whom it tells. The functions are
// called on libpulse's own thread; `receiver` takes a quarter of a second at a
// time, and what is left once more in the tap's close(). Its buffers say where
// they start on `clock`: the sound of an application that played nothing for a
// while (no stream, or none that delivered) starts where its time says.
struct ApplicationTapRequest {
    qint64 processId = 0;
    // The chosen process's program file: once the process has ended, the
    // program started again is followed. Empty: the process alone.
    QString executable;
    int sampleRate = 48000;
    std::shared_ptr<const RecordingClock> clock;
    std::function<void(const AudioBuffer&)> receiver;
    // The server went away.
    std::function<void()> lost;
    // The chosen process had ended, and the program plays again as this process, followed from now on.
    std::function<void(qint64)> followed;
};

// The PulseAudio server (PipeWire's too), which the module tavlo-audio-pulse
// offers, so that libpulse and the codec libraries under it (about a dozen)
// load the first time a conversation or a meeting records, not at every start.
class PulseAudioModule {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-audio-pulse");

    virtual ~PulseAudioModule() = default;
    virtual std::unique_ptr<PulseCapture> applicationTap(const ApplicationTapRequest& request) = 0;
    // The default microphone, with `receiver` and `lost` called as an application tap's, and its sound placed on
    // `clock` by when it was captured.
    virtual std::unique_ptr<PulseCapture> microphoneCapture(int sampleRate, std::shared_ptr<const RecordingClock> clock,
                                                            std::function<void(const AudioBuffer&)> receiver,
                                                            std::function<void()> lost) = 0;
    virtual std::unique_ptr<DuplexAudio> duplexAudio() = 0;
};

// The program's texts, which the module is handed.
const PulseFailureTexts& pulseFailureTexts();

// The module's instance, loading it on the first call; null when it cannot be
// loaded, with the reason logged. Any thread.
PulseAudioModule* loadedPulseAudio();

}  // namespace tavlo::platform
