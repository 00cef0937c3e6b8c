#include "voice/live/DuplexLiveAudio.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "voice/live/MicrophonePath.h"
#include "voice/live/PlayedTimeline.h"
#include "voice/live/SinkPlayer.h"
#include "voice/live/StreamStart.h"

namespace tavlo::voice::live {
namespace {

// How far the speaker plays ahead of what it was handed, and how much it asks
// for at a time: a stall shorter than the buffer is not heard, and an
// interruption drops what the speaker holds, so the buffer is never heard
// after it.
constexpr double kSpeakerBufferSeconds = 0.2;
constexpr double kSpeakerRequestSeconds = 0.05;
// The microphone hands over a tap's worth at a time (2,400 frames at 48 kHz).
constexpr double kMicrophoneFragmentSeconds = 0.05;
// A stall of the speaker delays the rest of its stream for good; the echo
// canceller's reference follows it once the readings of this long agree.
constexpr double kPlaybackStallSeconds = 0.25;

// The streams' thread's own clock for matching microphone and speaker: the
// monotonic clock both sides share.
double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Everything of one running conversation's audio; called on the streams' thread.
class DuplexLiveAudio::Engine : public platform::DuplexAudioClient {
public:
    Engine(int inputRate, bool voiceProcessing, Tap tap)
        : timeline_(kWireRate),
          microphonePath_(inputRate, voiceProcessing, timeline_, std::move(tap)),
          player_(std::make_shared<SinkPlayer>(kWireRate * 2)),
          dropped_(std::make_shared<std::atomic<bool>>(false)) {}

    const std::shared_ptr<SinkPlayer>& player() const { return player_; }
    // Set by whoever asks the speaker to drop what it holds, on any thread.
    const std::shared_ptr<std::atomic<bool>>& dropped() const { return dropped_; }

    // The speaker's position calls each answer buffer's completion once the buffer has been played out.
    void played(qint64 position) override {
        if (position > playedFrames_) {
            playedFrames_ = position;
            player_->playedUpTo(position);
        }
        place();
    }

    void heard(qint64 frame, double seconds) override {
        // What the speaker dropped was never played: the stream's frames now start anew.
        if (dropped_->exchange(false)) playbackStart_ = StreamStart(kPlaybackStallSeconds);
        // The speaker plays a steady stream: its frames lie evenly from the stream's start.
        startTick_ = std::llround(playbackStart_.update(seconds, double(frame) / kWireRate) * kWireRate);
        place();
    }

    qint64 captured(const float* samples, qint64 count, double recordedSeconds) override {
        // The capture position was read first, then the clock: a pause between them can only make the reading late.
        return microphonePath_.read(samples, count, monotonicSeconds(), recordedSeconds);
    }

    void fill(float* out, qint64 count) override { player_->fill(out, count); }

private:
    // The timeline holds what was handed to the speaker too, placed where it will play, so a
    // microphone frame recorded a moment ago finds its reference even between two readings. A
    // moved start places again what is still to play.
    void place() {
        if (!startTick_) return;
        const qint64 given = player_->givenFrames();
        const qint64 from =
            std::max(*startTick_ == placedStartTick_ ? placedFrames_ : playedFrames_, given - qint64(kWireRate));
        if (given > from) {
            reference_.resize(size_t(given - from));
            player_->copyGiven(reference_.data(), from, given);
            timeline_.played(reference_.data(), qsizetype(reference_.size()), *startTick_ + given);
        }
        placedStartTick_ = *startTick_;
        placedFrames_ = std::max(placedFrames_, given);
    }

    PlayedTimeline timeline_;
    MicrophonePath microphonePath_;
    std::shared_ptr<SinkPlayer> player_;
    std::shared_ptr<std::atomic<bool>> dropped_;
    std::vector<float> reference_;
    qint64 playedFrames_ = 0;
    qint64 placedFrames_ = 0;  // stream frames on the timeline
    qint64 placedStartTick_ = 0;
    std::optional<qint64> startTick_;  // the tick of the speaker stream's first frame, once dated
    StreamStart playbackStart_{kPlaybackStallSeconds};
};

DuplexLiveAudio::DuplexLiveAudio(platform::DuplexAudio& devices) : devices_(devices) {}

DuplexLiveAudio::~DuplexLiveAudio() {
    stop();
}

QString DuplexLiveAudio::inputDeviceName() const {
    const auto input = devices_.defaultInput();
    return input ? input->name : QString();
}

LiveAudio::Started DuplexLiveAudio::start(bool voiceProcessing, Tap tap) {
    stop();
    const auto input = devices_.defaultInput();
    if (!input) throw std::runtime_error("no microphone is connected");
    auto engine = std::make_unique<Engine>(input->rate, voiceProcessing, std::move(tap));
    // An interruption stops the player on another thread; the speaker then drops what it still holds.
    engine->player()->setFlush([&devices = devices_, dropped = engine->dropped()] {
        *dropped = true;
        devices.dropPlayback();
    });
    platform::DuplexAudio::Request request;
    request.captureRate = input->rate;
    request.playbackRate = kWireRate;
    request.playbackBufferSeconds = kSpeakerBufferSeconds;
    request.playbackRequestSeconds = kSpeakerRequestSeconds;
    request.captureFragmentSeconds = kMicrophoneFragmentSeconds;
    devices_.open(request, *engine);
    engine_ = std::move(engine);
    return {engine_->player(), double(input->rate), unsigned(std::max(1, input->channels))};
}

void DuplexLiveAudio::stop() {
    if (!engine_) return;
    engine_->player()->setFlush({});
    devices_.close();
    engine_.reset();
}

}  // namespace tavlo::voice::live
