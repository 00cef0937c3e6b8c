#pragma once

#include <memory>

#include "platform/DuplexAudio.h"
#include "voice/live/LiveAudio.h"

namespace tavlo::voice::live {

// The default microphone and speaker as the platform's two-way streams, whose
// own thread does the work: the microphone at the device's rate, cleaned of
// the played answer by WebRTC's echo canceller when asked, then resampled to
// 24 kHz mono PCM16 (soxr) in taps of 2,400 device frames; the answer plays
// from the wire's queue, each buffer heard once the speaker's played
// position has passed it.
class DuplexLiveAudio : public LiveAudio {
public:
    explicit DuplexLiveAudio(platform::DuplexAudio& devices);
    ~DuplexLiveAudio() override;

    static constexpr int kWireRate = 24000;

    QString inputDeviceName() const override;
    Started start(bool voiceProcessing, Tap tap) override;
    void stop() override;

private:
    class Engine;

    platform::DuplexAudio& devices_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tavlo::voice::live
