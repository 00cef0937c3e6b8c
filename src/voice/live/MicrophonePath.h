#pragma once

#include <memory>
#include <vector>

#include "voice/live/LiveAudio.h"
#include "voice/live/StreamStart.h"
#include "voice/live/VoiceProcessing.h"

namespace tavlo::voice::live {

class PlayedTimeline;

// The microphone's way to the wire: mono samples at the device's rate, the
// played answer taken out in 10 ms frames when voice processing is on (the
// frames recorded over the conversation's first 0.4 s of answer
// silenced while the canceller learns the room), then 24 kHz PCM16 handed to
// the tap once per 2,400 device frames. One thread.
class MicrophonePath {
public:
    static constexpr int kTapFrames = 2400;
    static constexpr int kWireRate = 24000;

    // Throws when the echo canceller or the resampler cannot be set up, a
    // LiveError when their module is missing.
    MicrophonePath(int rate, bool voiceProcessing, const PlayedTimeline& played, LiveAudio::Tap tap);

    // `samples` are the stream's next frames, the newest last; at `readAt`
    // (monotonic seconds) the stream was recording its frame at
    // `recordedSeconds` (the sound server's capture position; 0 while it has
    // none), which dates every frame whenever this thread got to run.
    // Returns how many more frames complete the next tap.
    qint64 read(const float* samples, qsizetype count, double readAt, double recordedSeconds);

    // The level of a converted tap: min(6 × RMS, 1).
    static float level(const QByteArray& pcm16);

private:
    void processFrames();
    qint64 framesToTap() const;

    const int rate_;
    const PlayedTimeline& played_;
    LiveAudio::Tap tap_;
    std::unique_ptr<EchoCanceller> canceller_;  // none without voice processing
    std::unique_ptr<Resampler> resampler_;
    std::vector<float> pending_;  // samples not yet in a 10 ms frame
    std::vector<float> cleaned_;  // processed samples of the tap being gathered
    std::vector<float> reverse_;  // one frame of the played answer
    qint64 framesRead_ = 0;
    qint64 framesProcessed_ = 0;
    int tapFrames_ = 0;
    int learnedFrames_ = 0;  // frames the canceller has learned from with the answer sounding
    StreamStart start_;
    double anchor_ = 0;  // monotonic seconds of the first frame
};

}  // namespace tavlo::voice::live
