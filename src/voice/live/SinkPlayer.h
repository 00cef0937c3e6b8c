#pragma once

#include <QVector>
#include <deque>
#include <functional>
#include <mutex>

#include "voice/live/AnswerPlayer.h"

namespace tavlo::voice::live {

// The queue the speaker plays from. The speaker reads a steady stream
// (silence while nothing is queued), so a buffer's place in the stream is
// known, and a buffer counts as heard once the speaker's played position has
// passed its end. schedule() and stop() may come from any thread; fill() and
// playedUpTo() run on the speaker's thread.
class SinkPlayer : public AnswerPlayer {
public:
    explicit SinkPlayer(int historyFrames);

    void schedule(QVector<float> samples, std::function<void()> heard) override;
    // Also asks the output to drop what it still holds, so nothing of the
    // stopped answer is heard after it.
    void stop() override;
    // How the output drops what it holds; set by the speaker's owner, cleared before it goes.
    void setFlush(std::function<void()> flush);

    // Fills `out` with the next `frames` of the stream.
    void fill(float* out, qint64 frames);
    // The speaker has played the first `frames` of the stream: calls the `heard`
    // of every buffer that ended there, outside the lock.
    void playedUpTo(qint64 frames);
    // Copies stream frames [from, to) that fill() gave out lately (silence
    // for older ones).
    void copyGiven(float* out, qint64 from, qint64 to) const;
    // How many frames fill() has given out.
    qint64 givenFrames() const;

private:
    struct Queued {
        QVector<float> samples;
        qsizetype offset = 0;
        std::function<void()> heard;
    };
    struct Given {
        qint64 endFrame;
        std::function<void()> heard;
    };

    mutable std::mutex lock_;
    std::function<void()> flush_;
    std::deque<Queued> queue_;
    std::deque<Given> given_;
    qint64 streamFrames_ = 0;  // frames handed to the speaker so far
    QVector<float> history_;   // the stream's latest frames, by frame number modulo its size
};

}  // namespace tavlo::voice::live
