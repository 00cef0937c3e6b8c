#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace tavlo::voice::live {

// An echo canceller on mono float audio in 10 ms frames: the played answer
// (the reverse stream, at the wire's rate) is taken out of the microphone (at
// the device's rate). One thread.
class EchoCanceller {
public:
    virtual ~EchoCanceller() = default;
    // One 10 ms frame each: `played` is what the speaker gave out while
    // `microphone` was recorded; `microphone` is cleaned in place.
    virtual void process(float* microphone, const float* played) = 0;
};

// High-quality conversion of mono float audio to PCM16 at another rate, as a
// stream: its short delay carries over between calls. One thread.
class Resampler {
public:
    virtual ~Resampler() = default;
    // Little-endian PCM16 for the samples given so far.
    virtual QByteArray convert(const float* samples, qsizetype count) = 0;
};

// The microphone's processing (WebRTC's echo canceller, soxr's resampler),
// which the module tavlo-voice-processing offers, so that those libraries
// load the first time a live conversation starts, not at every start.
class VoiceProcessing {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-voice-processing");

    virtual ~VoiceProcessing() = default;
    // Each throws when it cannot be set up for these rates.
    virtual std::unique_ptr<EchoCanceller> echoCanceller(int captureRate, int playbackRate) = 0;
    virtual std::unique_ptr<Resampler> resampler(double inputRate, double outputRate) = 0;
};

// The module's processing, loading it on the first call. Throws a LiveError
// that names the missing part when the module cannot be loaded. Any thread.
VoiceProcessing& loadedVoiceProcessing();

}  // namespace tavlo::voice::live
