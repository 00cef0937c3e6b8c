#include "platform/linux/QtClipPlayer.h"

#include <QAudioOutput>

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
    file_ = std::make_unique<QTemporaryFile>();
    if (!file_->open() || file_->write(clip) != clip.size() || !file_->flush()) {
        file_.reset();
        return false;
    }
    if (!output_) output_ = new QAudioOutput(this);
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_);
    QMediaPlayer* player = player_.get();
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player](QMediaPlayer::MediaStatus status) {
        if (player != player_.get()) return;
        if (status == QMediaPlayer::EndOfMedia) end(true);
        if (status == QMediaPlayer::InvalidMedia) end(false);
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player](QMediaPlayer::Error error) {
        if (player == player_.get() && error != QMediaPlayer::NoError) end(false);
    });
    player_->setSource(QUrl::fromLocalFile(file_->fileName()));
    player_->play();
    return true;
}

void QtClipPlayer::stop() {
    if (!player_) return;
    // Deleted later: this may run inside one of the player's own signals.
    QMediaPlayer* player = player_.release();
    QTemporaryFile* file = file_.release();
    player->disconnect(this);
    player->stop();
    player->deleteLater();
    file->setParent(player);
}

void QtClipPlayer::end(bool successfully) {
    stop();
    emit finished(successfully);
}

}  // namespace tavlo::platform
