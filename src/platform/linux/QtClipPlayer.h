#pragma once

#include <memory>

#include "platform/ClipPlayer.h"

namespace tavlo::platform {

class ClipPlayback;

// Plays clips with Qt Multimedia (the audio module) on the default audio output.
class QtClipPlayer : public ClipPlayer {
    Q_OBJECT

public:
    explicit QtClipPlayer(QObject* parent = nullptr);
    ~QtClipPlayer() override;

    static QtClipPlayer& shared();

    bool play(const QByteArray& clip) override;
    void stop() override;

private:
    void end(bool successfully);

    std::unique_ptr<ClipPlayback> playback_;
};

}  // namespace tavlo::platform
