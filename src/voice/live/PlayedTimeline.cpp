#include "voice/live/PlayedTimeline.h"

namespace tavlo::voice::live {

PlayedTimeline::PlayedTimeline(int rate) : rate_(rate), samples_(rate * 2, 0.0f), ticks_(rate * 2, -1) {}

void PlayedTimeline::played(const float* samples, qsizetype count, qint64 endTick) {
    const qsizetype size = samples_.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 tick = endTick - count + i;
        const qsizetype slot = qsizetype(tick % size);
        samples_[slot] = samples[i];
        ticks_[slot] = tick;
    }
}

void PlayedTimeline::read(float* out, qsizetype count, qint64 endTick) const {
    const qsizetype size = samples_.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 tick = endTick - count + i;
        const qsizetype slot = qsizetype(((tick % size) + size) % size);
        out[i] = ticks_[slot] == tick ? samples_[slot] : 0.0f;
    }
}

}  // namespace tavlo::voice::live
