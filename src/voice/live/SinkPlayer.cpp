#include "voice/live/SinkPlayer.h"

#include <algorithm>

namespace tavlo::voice::live {

SinkPlayer::SinkPlayer(int historyFrames) : history_(historyFrames, 0.0f) {}

void SinkPlayer::schedule(QVector<float> samples, std::function<void()> heard) {
    const std::lock_guard guard(lock_);
    queue_.push_back({std::move(samples), 0, std::move(heard)});
}

void SinkPlayer::stop() {
    std::function<void()> flush;
    {
        const std::lock_guard guard(lock_);
        queue_.clear();
        given_.clear();
        flush = flush_;
    }
    if (flush) flush();
}

void SinkPlayer::setFlush(std::function<void()> flush) {
    const std::lock_guard guard(lock_);
    flush_ = std::move(flush);
}

void SinkPlayer::fill(float* out, qint64 frames) {
    const std::lock_guard guard(lock_);
    qint64 written = 0;
    while (written < frames && !queue_.empty()) {
        Queued& front = queue_.front();
        const qint64 take = std::min<qint64>(frames - written, front.samples.size() - front.offset);
        std::copy_n(front.samples.constData() + front.offset, take, out + written);
        front.offset += take;
        written += take;
        if (front.offset == front.samples.size()) {
            given_.push_back({streamFrames_ + written, std::move(front.heard)});
            queue_.pop_front();
        }
    }
    std::fill(out + written, out + frames, 0.0f);
    const qsizetype size = history_.size();
    for (qint64 i = 0; i < frames; ++i) history_[qsizetype((streamFrames_ + i) % size)] = out[i];
    streamFrames_ += frames;
}

void SinkPlayer::playedUpTo(qint64 frames) {
    std::vector<std::function<void()>> heard;
    {
        const std::lock_guard guard(lock_);
        while (!given_.empty() && given_.front().endFrame <= frames) {
            heard.push_back(std::move(given_.front().heard));
            given_.pop_front();
        }
    }
    for (const auto& call : heard)
        if (call) call();
}

void SinkPlayer::copyGiven(float* out, qint64 from, qint64 to) const {
    const std::lock_guard guard(lock_);
    const qsizetype size = history_.size();
    for (qint64 frame = from; frame < to; ++frame) {
        const bool kept = frame < streamFrames_ && streamFrames_ - frame <= size;
        out[frame - from] = kept ? history_[qsizetype(frame % size)] : 0.0f;
    }
}

qint64 SinkPlayer::givenFrames() const {
    const std::lock_guard guard(lock_);
    return streamFrames_;
}

}  // namespace tavlo::voice::live
