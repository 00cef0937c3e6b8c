#pragma once

#include <QBuffer>
#include <QMediaPlayer>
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
    std::unique_ptr<QBuffer> buffer_;
    QAudioOutput* output_;
};

}  // namespace tavlo::platform
