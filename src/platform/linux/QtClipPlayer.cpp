#include "platform/linux/QtClipPlayer.h"

#include <QTemporaryFile>

#include "platform/AudioDevices.h"

namespace tavlo::platform {

QtClipPlayer::QtClipPlayer(QObject* parent) : ClipPlayer(parent) {}

QtClipPlayer::~QtClipPlayer() {
    stop();
}

QtClipPlayer& QtClipPlayer::shared() {
    static QtClipPlayer player;
    return player;
}

bool QtClipPlayer::play(const QByteArray& clip) {
    stop();
    if (clip.isEmpty()) return false;
    AudioDevices* devices = loadedAudioDevices();
    if (!devices) return false;
    // Each clip goes through a private temporary file (0600), removed with its playback.
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(clip) != clip.size() || !file->flush()) return false;
    playback_ = devices->playClip(std::move(file), [this](bool successfully) { end(successfully); });
    return playback_ != nullptr;
}

void QtClipPlayer::stop() {
    playback_.reset();
}

void QtClipPlayer::end(bool successfully) {
    stop();
    emit finished(successfully);
}

}  // namespace tavlo::platform
