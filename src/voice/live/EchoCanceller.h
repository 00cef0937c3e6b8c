#pragma once

#include <memory>
#include <vector>

namespace webrtc {
class AudioProcessing;
}

namespace tavlo::voice::live {

// WebRTC's echo canceller on mono float audio in 10 ms frames: the played
// answer (the reverse stream, at the wire's rate) is taken out of the
// microphone (at the device's rate). One thread.
class EchoCanceller {
public:
    // Throws when the processing cannot be set up for these rates.
    EchoCanceller(int captureRate, int playbackRate);
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller&) = delete;
    EchoCanceller& operator=(const EchoCanceller&) = delete;

    int captureFrame() const { return captureRate_ / 100; }
    int playbackFrame() const { return playbackRate_ / 100; }

    // One 10 ms frame each: `played` is what the speaker gave out while
    // `microphone` was recorded; `microphone` is cleaned in place.
    void process(float* microphone, const float* played);

private:
    int captureRate_;
    int playbackRate_;
    std::unique_ptr<webrtc::AudioProcessing> processing_;
    std::vector<float> reverseOut_;  // what the reverse stream's processing gives back, unused
};

}  // namespace tavlo::voice::live
