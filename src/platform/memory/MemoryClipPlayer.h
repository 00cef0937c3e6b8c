#pragma once

#include <QByteArrayList>

#include "platform/ClipPlayer.h"

namespace tavlo::platform {

// Records the clips it is asked to play; the test ends each one with end().
class MemoryClipPlayer : public ClipPlayer {
    Q_OBJECT

public:
    using ClipPlayer::ClipPlayer;

    bool play(const QByteArray& clip) override {
        played_.append(clip);
        playing_ = startable_;
        return startable_;
    }
    void stop() override {
        if (playing_) ++stops_;
        playing_ = false;
    }

    // Plays the current clip to its end (or to a failed end).
    void end(bool successfully) {
        if (!playing_) return;
        playing_ = false;
        emit finished(successfully);
    }
    void setStartable(bool startable) { startable_ = startable; }

    QByteArrayList played() const { return played_; }
    bool playing() const { return playing_; }
    int stops() const { return stops_; }

private:
    QByteArrayList played_;
    bool playing_ = false;
    bool startable_ = true;
    int stops_ = 0;
};

}  // namespace tavlo::platform
