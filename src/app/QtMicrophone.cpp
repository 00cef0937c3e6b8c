#include "app/QtMicrophone.h"

#include <QCoreApplication>
#include <QMediaDevices>
#include <cmath>

#include "core/Localization.h"
#include "meetings/MeetingAudioSink.h"

namespace tavlo::app {

QCoro::Task<bool> QtMicrophone::requestAccess() {
    co_return true;
}

std::unique_ptr<meetings::MicrophoneRecorder> QtMicrophone::makeRecorder(const QString& path) {
    return std::make_unique<QtMicrophoneRecorder>(path);
}

QtMicrophoneRecorder::QtMicrophoneRecorder(const QString& path)
    : sink_(std::make_unique<meetings::MeetingAudioSink>(path, QtMicrophone::kSampleRate)) {
    sink_->onFailure([self = QPointer<QtMicrophoneRecorder>(this)](const QString& description) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, description] {
                if (self) emit self->writeFailed(description);
            },
            Qt::QueuedConnection);
    });
}

QtMicrophoneRecorder::~QtMicrophoneRecorder() {
    if (source_) source_->stop();
}

bool QtMicrophoneRecorder::prepareToRecord() {
    if (source_) return true;
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(QtMicrophone::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!input.isFormatSupported(format)) return false;
    source_ = std::make_unique<QAudioSource>(input, format);
    // A quarter of a second per read keeps the wake-ups few; the meter is read once a second.
    source_->setBufferSize(format.bytesForDuration(250000));
    connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && source_->error() != QAudio::NoError && !stopped_) {
            emit encodeErrorOccurred(core::localized("Mikrofon kaydı kesildi."));
        }
    });
    return true;
}

bool QtMicrophoneRecorder::record() {
    if (!source_ || stopped_) return false;
    if (source_->state() == QAudio::SuspendedState) {
        source_->resume();
        return source_->error() == QAudio::NoError;
    }
    device_ = source_->start();
    if (!device_) return false;
    connect(device_, &QIODevice::readyRead, this, &QtMicrophoneRecorder::readAvailable);
    return source_->error() == QAudio::NoError;
}

void QtMicrophoneRecorder::pause() {
    if (!source_ || source_->state() != QAudio::ActiveState) return;
    readAvailable();
    source_->suspend();
}

void QtMicrophoneRecorder::readAvailable() {
    if (!device_) return;
    platform::AudioBuffer buffer;
    buffer.format = platform::AudioBuffer::Format::Int16;
    buffer.data = device_->readAll();
    buffer.data.truncate(buffer.data.size() & ~qsizetype(1));
    if (buffer.data.isEmpty()) return;
    const auto* samples = reinterpret_cast<const qint16*>(buffer.data.constData());
    for (qint64 i = 0; i < buffer.frames(); ++i) peak_ = std::max(peak_, std::fabs(samples[i] / 32768.0f));
    sink_->append(buffer);
}

void QtMicrophoneRecorder::endInput() {
    stopped_ = true;
    if (source_) {
        readAvailable();
        source_->stop();
    }
}

QCoro::Task<> QtMicrophoneRecorder::stop() {
    if (stopped_) co_return;
    endInput();
    co_await sink_->finish();
}

void QtMicrophoneRecorder::finishNow() {
    if (stopped_) return;
    endInput();
    sink_->finishNow();
}

float QtMicrophoneRecorder::takePeakPower() {
    const float peak = peak_;
    peak_ = 0.0f;
    return peak > 0.0f ? std::max(-160.0f, 20.0f * std::log10(peak)) : -160.0f;
}

}  // namespace tavlo::app
