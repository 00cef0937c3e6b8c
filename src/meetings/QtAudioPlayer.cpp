#include "meetings/QtAudioPlayer.h"

#include <algorithm>

#include "core/OptionalModule.h"
#include "meetings/MeetingError.h"

namespace tavlo::meetings {

using State = platform::PcmPlayback::State;

std::unique_ptr<AudioPlayer> makeQtAudioPlayer(const QByteArray& file) {
    if (!platform::loadedAudioDevices())
        throw MeetingError(core::missingModuleText(platform::AudioDevices::moduleName));
    return std::make_unique<QtAudioPlayer>(decodeAudio(file));
}

QtAudioPlayer::QtAudioPlayer(DecodedAudio audio) : audio_(std::move(audio)) {
    buffer_.setData(audio_.samples);
}

QtAudioPlayer::~QtAudioPlayer() {
    if (output_) output_->stop();
}

bool QtAudioPlayer::prepareToPlay() {
    if (output_) return true;
    platform::AudioDevices* devices = platform::loadedAudioDevices();
    if (!devices) return false;
    auto output = devices->playback({audio_.sampleRate, audio_.channels});
    if (!output || !buffer_.open(QIODevice::ReadOnly)) return false;
    output_ = std::move(output);
    return true;
}

bool QtAudioPlayer::play() {
    if (!output_) return false;
    if (output_->state() == State::suspended) return output_->resume();
    if (output_->state() == State::playing) return true;
    if (buffer_.atEnd()) buffer_.seek(0);
    startOffset_ = double(buffer_.pos()) / double(bytesPerSecond());
    return output_->start(&buffer_);
}

void QtAudioPlayer::pause() {
    if (output_) output_->suspend();
}

void QtAudioPlayer::stop() {
    if (output_) output_->stop();
}

bool QtAudioPlayer::isPlaying() const {
    return output_ && output_->state() == State::playing;
}

double QtAudioPlayer::currentTime() const {
    // The buffer runs ahead of what is heard; the output counts what it played since its start.
    const bool started = output_ && output_->state() != State::stopped;
    const double played = started ? double(output_->playedMicroseconds()) / 1e6 : 0.0;
    return std::min(duration(), startOffset_ + played);
}

void QtAudioPlayer::setCurrentTime(double seconds) {
    const bool wasPlaying = isPlaying();
    if (output_) output_->stop();
    const qint64 frame = qint64(audio_.channels) * 2;
    const qint64 offset = std::clamp<qint64>(qint64(seconds * bytesPerSecond()) / frame * frame, 0, buffer_.size());
    buffer_.seek(offset);
    startOffset_ = double(offset) / double(bytesPerSecond());
    if (wasPlaying) play();
}

}  // namespace tavlo::meetings
