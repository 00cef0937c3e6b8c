#include "meetings/QtAudioPlayer.h"

#include <QMediaDevices>
#include <algorithm>

namespace tavlo::meetings {

std::unique_ptr<AudioPlayer> makeQtAudioPlayer(const QByteArray& file) {
    return std::make_unique<QtAudioPlayer>(decodeAudio(file));
}

QtAudioPlayer::QtAudioPlayer(DecodedAudio audio) : audio_(std::move(audio)) {
    buffer_.setData(audio_.samples);
}

QtAudioPlayer::~QtAudioPlayer() {
    if (sink_) sink_->stop();
}

bool QtAudioPlayer::prepareToPlay() {
    if (sink_) return true;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(audio_.sampleRate);
    format.setChannelCount(audio_.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (output.isNull() || !output.isFormatSupported(format)) return false;
    if (!buffer_.open(QIODevice::ReadOnly)) return false;
    sink_ = std::make_unique<QAudioSink>(output, format);
    return true;
}

bool QtAudioPlayer::play() {
    if (!sink_) return false;
    if (sink_->state() == QAudio::SuspendedState) {
        sink_->resume();
    } else if (sink_->state() != QAudio::ActiveState) {
        if (buffer_.atEnd()) buffer_.seek(0);
        startOffset_ = double(buffer_.pos()) / double(bytesPerSecond());
        sink_->start(&buffer_);
    }
    return sink_->error() == QAudio::NoError;
}

void QtAudioPlayer::pause() {
    if (sink_ && sink_->state() == QAudio::ActiveState) sink_->suspend();
}

void QtAudioPlayer::stop() {
    if (sink_) sink_->stop();
}

bool QtAudioPlayer::isPlaying() const {
    return sink_ && sink_->state() == QAudio::ActiveState;
}

double QtAudioPlayer::currentTime() const {
    // The buffer runs ahead of what is heard; the sink counts what it played since its start.
    const bool started = sink_ && sink_->state() != QAudio::StoppedState;
    const double played = started ? double(sink_->processedUSecs()) / 1e6 : 0.0;
    return std::min(duration(), startOffset_ + played);
}

void QtAudioPlayer::setCurrentTime(double seconds) {
    const bool wasPlaying = isPlaying();
    if (sink_) sink_->stop();
    const qint64 frame = qint64(audio_.channels) * 2;
    const qint64 offset = std::clamp<qint64>(qint64(seconds * bytesPerSecond()) / frame * frame, 0, buffer_.size());
    buffer_.seek(offset);
    startOffset_ = double(offset) / double(bytesPerSecond());
    if (wasPlaying) play();
}

}  // namespace tavlo::meetings
