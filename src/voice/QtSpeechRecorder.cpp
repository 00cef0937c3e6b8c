#include "voice/QtSpeechRecorder.h"

#include <cmath>
#include <vector>

#include "core/Logging.h"
#include "meetings/AacFileWriter.h"
#include "meetings/MeetingError.h"

namespace tavlo::voice {

namespace {

float decibels(double amplitude) {
    return amplitude > 0 ? std::max(-160.0f, float(20.0 * std::log10(amplitude))) : -160.0f;
}

}  // namespace

QtSpeechRecorder::QtSpeechRecorder(QString path) : path_(std::move(path)) {}

QtSpeechRecorder::~QtSpeechRecorder() {
    stop();
}

bool QtSpeechRecorder::start() {
    platform::AudioDevices* devices = platform::loadedAudioDevices();
    if (!devices) return false;
    // A tenth of a second per read matches the meter's pace.
    constexpr int kReadMicroseconds = 100000;
    source_ = devices->capture({kSampleRate, 1}, kReadMicroseconds, {[this] { readAvailable(); }, [this] { fail(); }});
    if (!source_) return false;
    try {
        writer_ = std::make_unique<meetings::AacFileWriter>(path_, kSampleRate, kBitRate);
        writer_->begin();
    } catch (const meetings::MeetingError& failure) {
        qCWarning(lcSpeech) << "The speech file cannot be made:" << failure.message();
        writer_.reset();
        return false;
    }
    return source_->start();
}

void QtSpeechRecorder::readAvailable() {
    if (!source_ || stopped_ || !writer_) return;
    const QByteArray data = source_->read();
    if (data.isEmpty()) return;
    const auto* pcm = reinterpret_cast<const qint16*>(data.constData());
    const qsizetype count = data.size() / 2;
    std::vector<float> samples(count);
    for (qsizetype i = 0; i < count; ++i) {
        samples[i] = pcm[i] / 32768.0f;
        sumOfSquares_ += double(samples[i]) * samples[i];
        peak_ = std::max(peak_, std::fabs(samples[i]));
    }
    metered_ += count;
    try {
        writer_->write(samples.data(), count);
        samples_ += count;
    } catch (const meetings::MeetingError& failure) {
        qCWarning(lcSpeech) << "The speech file cannot be written:" << failure.message();
        fail();
    }
}

SpeechMeter QtSpeechRecorder::takeMeter() {
    readAvailable();
    SpeechMeter meter{metered_ > 0 ? decibels(std::sqrt(sumOfSquares_ / double(metered_))) : -160.0f, decibels(peak_)};
    sumOfSquares_ = 0;
    metered_ = 0;
    peak_ = 0;
    return meter;
}

void QtSpeechRecorder::stop() {
    if (stopped_) return;
    readAvailable();
    stopped_ = true;
    if (source_) source_->stop();
    if (!writer_) return;
    try {
        writer_->finish();
    } catch (const meetings::MeetingError& failure) {
        qCWarning(lcSpeech) << "The speech file cannot be completed:" << failure.message();
        writer_->cancel();
    }
    writer_.reset();
}

void QtSpeechRecorder::fail() {
    if (stopped_) return;
    stopped_ = true;
    if (source_) source_->stop();
    if (writer_) writer_->cancel();
    writer_.reset();
    emit encodeErrorOccurred();
}

std::unique_ptr<SpeechRecorder> QtSpeechRecorders::make(const QString& path) {
    return std::make_unique<QtSpeechRecorder>(path);
}

}  // namespace tavlo::voice
