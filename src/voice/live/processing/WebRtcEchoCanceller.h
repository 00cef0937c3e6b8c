#pragma once

#include <memory>
#include <vector>

#include "voice/live/VoiceProcessing.h"

namespace webrtc {
class AudioProcessing;
}

namespace tavlo::voice::live {

// WebRTC's echo canceller.
class WebRtcEchoCanceller : public EchoCanceller {
public:
    // Throws when the processing cannot be set up for these rates.
    WebRtcEchoCanceller(int captureRate, int playbackRate);
    ~WebRtcEchoCanceller() override;
    WebRtcEchoCanceller(const WebRtcEchoCanceller&) = delete;
    WebRtcEchoCanceller& operator=(const WebRtcEchoCanceller&) = delete;

    void process(float* microphone, const float* played) override;

private:
    int captureRate_;
    int playbackRate_;
    std::unique_ptr<webrtc::AudioProcessing> processing_;
    std::vector<float> reverseOut_;  // what the reverse stream's processing gives back, unused
};

}  // namespace tavlo::voice::live
