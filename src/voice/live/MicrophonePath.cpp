#include "voice/live/MicrophonePath.h"

#include <algorithm>
#include <cmath>

#include "voice/live/PlayedTimeline.h"

namespace tavlo::voice::live {
namespace {

// The canceller can only take out an echo whose source it was given first:
// the two clocks' estimates are off by a few milliseconds either way, so the
// reference runs this far ahead of the microphone.
constexpr double kReferenceLead = 0.02;
// A fresh canceller knows nothing of the room: while it learns the echo path over the first
// answer's opening moments, its output still carries the echo barely weakened, loud enough
// for the server to take it for the user's speech and cut the answer off. Until it has heard
// this much of the answer, frames recorded while the answer sounded are not passed on.
constexpr int kLearningFrames = 40;  // 10 ms frames
// A played frame quieter than this leaves no echo worth taking out.
constexpr float kAudibleReference = 1e-3f;

bool audible(const std::vector<float>& frame) {
    double sum = 0;
    for (const float sample : frame) sum += double(sample) * sample;
    return std::sqrt(sum / double(frame.size())) > kAudibleReference;
}

}  // namespace

MicrophonePath::MicrophonePath(int rate, bool voiceProcessing, const PlayedTimeline& played, LiveAudio::Tap tap)
    : rate_(rate),
      played_(played),
      tap_(std::move(tap)),
      resampler_(loadedVoiceProcessing().resampler(double(rate), double(kWireRate))),
      reverse_(size_t(played.rate() / 100)) {
    if (voiceProcessing) canceller_ = loadedVoiceProcessing().echoCanceller(rate, played.rate());
}

qint64 MicrophonePath::read(const float* samples, qsizetype count, double readAt, double recordedSeconds) {
    if (count <= 0) return framesToTap();
    pending_.insert(pending_.end(), samples, samples + count);
    framesRead_ += count;
    // The server records ahead of what was read; what was read bounds its position from below
    // until it reports one. A reading is late only by a pause between taking it and the clock.
    anchor_ = start_.update(readAt, std::max(recordedSeconds, double(framesRead_) / rate_));
    processFrames();
    return framesToTap();
}

qint64 MicrophonePath::framesToTap() const {
    // A tap goes out with the whole 10 ms frame that reaches its length.
    const qint64 frame = rate_ / 100;
    const qint64 framesOfTap = (kTapFrames - tapFrames_ + frame - 1) / frame * frame;
    return framesOfTap - qint64(pending_.size());
}

void MicrophonePath::processFrames() {
    const size_t frame = size_t(rate_ / 100);
    size_t used = 0;
    while (pending_.size() - used >= frame) {
        float* samples = pending_.data() + used;
        framesProcessed_ += qint64(frame);
        if (canceller_) {
            // The answer as the microphone heard it while this frame was recorded.
            const double recordedEnd = anchor_ + double(framesProcessed_) / rate_;
            played_.read(reverse_.data(), qsizetype(reverse_.size()),
                         std::llround((recordedEnd + kReferenceLead) * played_.rate()));
            canceller_->process(samples, reverse_.data());
            if (learnedFrames_ < kLearningFrames && audible(reverse_)) {
                ++learnedFrames_;
                std::fill(samples, samples + frame, 0.0f);
            }
        }
        cleaned_.insert(cleaned_.end(), samples, samples + frame);
        used += frame;
        tapFrames_ += int(frame);
        if (tapFrames_ >= kTapFrames) {
            tapFrames_ -= kTapFrames;
            const QByteArray pcm16 = resampler_->convert(cleaned_.data(), qsizetype(cleaned_.size()));
            cleaned_.clear();
            if (!pcm16.isEmpty()) tap_(pcm16, level(pcm16));
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + qsizetype(used));
}

float MicrophonePath::level(const QByteArray& pcm16) {
    const qsizetype count = pcm16.size() / 2;
    if (count == 0) return 0;
    const auto* samples = reinterpret_cast<const qint16*>(pcm16.constData());
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double s = samples[i] / 32768.0;
        sum += s * s;
    }
    return float(std::min(6 * std::sqrt(sum / double(count)), 1.0));
}

}  // namespace tavlo::voice::live
