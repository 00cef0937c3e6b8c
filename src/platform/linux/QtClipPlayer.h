#pragma once

#include <QMediaPlayer>
#include <QTemporaryFile>
#include <memory>

#include "platform/ClipPlayer.h"

class QAudioOutput;

namespace tavlo::platform {

// Plays clips with Qt Multimedia on the default audio output.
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

    // One player per clip: a stopped player's late signals reach no one.
    std::unique_ptr<QMediaPlayer> player_;
    // Qt 6.4's GStreamer player never starts a clip handed over as a QIODevice, so each
    // clip goes through a private temporary file (0600), removed with its player.
    std::unique_ptr<QTemporaryFile> file_;
    QAudioOutput* output_ = nullptr;  // made with the first clip, so a program that never plays loads no sound backend
};

}  // namespace tavlo::platform
