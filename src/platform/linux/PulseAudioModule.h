#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/AudioFrames.h"
#include "platform/DuplexAudio.h"

namespace tavlo::platform {

// The texts of the sound server's failures, from the program's localisation
// table, which the module cannot reach itself.
struct PulseFailureTexts {
    std::function<QString()> server;   // no connection to the sound server
    std::function<QString()> streams;  // the microphone's or the speaker's stream did not start
    std::function<QString()> capture;  // an application's sound cannot be taken
};

// The monitor streams on one application's sink inputs, mixed into one mono
// stream; open() and close() block, so they run off the main thread.
class PulseApplicationTap {
public:
    virtual ~PulseApplicationTap() = default;
    // Throws AudioError.
    virtual void open() = 0;
    virtual void close() = 0;
};

// The PulseAudio server (PipeWire's too), which the module tavlo-audio-pulse
// offers, so that libpulse and the codec libraries under it (about a dozen)
// load the first time a conversation or a meeting records, not at every start.
class PulseAudioModule {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-audio-pulse");

    virtual ~PulseAudioModule() = default;
    // `receiver` and `lost` (the server went away) are called on libpulse's own
    // thread; `receiver` takes a quarter of a second at a time, and what is
    // left once more in the tap's close().
    virtual std::unique_ptr<PulseApplicationTap> applicationTap(qint64 processId, int sampleRate,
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
