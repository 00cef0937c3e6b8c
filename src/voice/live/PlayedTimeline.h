#pragma once

#include <QVector>

namespace tavlo::voice::live {

// What the speaker gives out, placed on the monotonic clock in ticks of the
// playback rate (tick n is the moment n / rate seconds after boot), so the
// echo canceller can take exactly the audio played while a microphone frame
// was recorded. Keeps the last two seconds. One thread.
class PlayedTimeline {
public:
    explicit PlayedTimeline(int rate);

    int rate() const { return rate_; }
    // `samples` end playing at tick `endTick`, which may still lie ahead.
    void played(const float* samples, qsizetype count, qint64 endTick);
    // The audio of ticks [endTick - count, endTick); silence where nothing was played.
    void read(float* out, qsizetype count, qint64 endTick) const;

private:
    int rate_;
    QVector<float> samples_;
    QVector<qint64> ticks_;  // the tick each slot holds, so stale slots read as silence
};

}  // namespace tavlo::voice::live
