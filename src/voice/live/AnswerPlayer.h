#pragma once

#include <QVector>
#include <functional>

namespace tavlo::voice::live {

// Plays the model's answer, one buffer after another. Any thread.
class AnswerPlayer {
public:
    virtual ~AnswerPlayer() = default;
    // Queues mono samples at the wire's rate; `heard` runs once the last of
    // them has been played out (not when they were handed over), on the
    // player's own thread.
    virtual void schedule(QVector<float> samples, std::function<void()> heard) = 0;
    // Drops everything queued, without calling its `heard`, and stays ready
    // for the next answer.
    virtual void stop() = 0;
};

}  // namespace tavlo::voice::live
