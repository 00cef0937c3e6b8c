#include "app/QtMicrophone.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

#include "core/Localization.h"
#include "core/OptionalModule.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MeetingError.h"

namespace tavlo::app {

QCoro::Task<bool> QtMicrophone::requestAccess() {
    co_return true;
}

std::unique_ptr<meetings::MicrophoneRecorder> QtMicrophone::makeRecorder(const QString& path) {
    platform::AudioDevices* devices = platform::loadedAudioDevices();
    if (!devices) throw meetings::MeetingError(core::missingModuleText(platform::AudioDevices::moduleName));
    return std::make_unique<QtMicrophoneRecorder>(*devices, path, sync_);
}

QtMicrophoneRecorder::QtMicrophoneRecorder(platform::AudioDevices& devices, const QString& path,
                                           platform::FileSync& sync)
    : devices_(devices), sink_(std::make_unique<meetings::MeetingAudioSink>(path, sync, QtMicrophone::kSampleRate)) {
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
    // A quarter of a second per read keeps the wake-ups few; the meter is read once a second.
    constexpr int kReadMicroseconds = 250000;
    source_ = devices_.capture({QtMicrophone::kSampleRate, 1}, kReadMicroseconds,
                               {[this] { readAvailable(); },
                                [this] {
                                    if (!stopped_) emit encodeErrorOccurred(core::localized("Mikrofon kaydı kesildi."));
                                }});
    return source_ != nullptr;
}

bool QtMicrophoneRecorder::record() {
    if (!source_ || stopped_) return false;
    return source_->start();
}

void QtMicrophoneRecorder::pause() {
    if (!source_) return;
    readAvailable();
    source_->suspend();
}

void QtMicrophoneRecorder::readAvailable() {
    if (!source_) return;
    platform::AudioBuffer buffer;
    buffer.format = platform::AudioBuffer::Format::Int16;
    buffer.data = source_->read();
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
