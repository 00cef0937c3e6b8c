#include "app/PulseMicrophone.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent>
#include <cmath>

#include "core/Localization.h"
#include "core/Logging.h"
#include "core/OptionalModule.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MeetingError.h"
#include "platform/linux/PulseAudioModule.h"

namespace tavlo::app {
namespace {

// Opens off the main thread: the server may be slow to answer. The failure's text, empty when it opened.
QFuture<QString> openInBackground(std::shared_ptr<platform::PulseCapture> capture) {
    return QtConcurrent::run([capture]() -> QString {
        try {
            capture->open();
            return {};
        } catch (const platform::AudioError& error) {
            return error.message();
        }
    });
}

}  // namespace

QCoro::Task<bool> PulseMicrophone::requestAccess() {
    co_return true;
}

std::unique_ptr<meetings::MicrophoneRecorder> PulseMicrophone::makeRecorder(
    const QString& path, std::shared_ptr<const platform::RecordingClock> clock) {
    if (!platform::loadedPulseAudio())
        throw meetings::MeetingError(core::missingModuleText(platform::PulseAudioModule::moduleName));
    return std::make_unique<PulseMicrophoneRecorder>(path, std::move(clock), sync_);
}

PulseMicrophoneRecorder::PulseMicrophoneRecorder(const QString& path,
                                                 std::shared_ptr<const platform::RecordingClock> clock,
                                                 platform::FileSync& sync)
    : clock_(std::move(clock)),
      sink_(std::make_unique<meetings::MeetingAudioSink>(path, sync, PulseMicrophone::kSampleRate)) {
    sink_->onFailure([self = QPointer<PulseMicrophoneRecorder>(this)](const QString& description) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, description] {
                if (self) emit self->writeFailed(description);
            },
            Qt::QueuedConnection);
    });
}

PulseMicrophoneRecorder::~PulseMicrophoneRecorder() {
    opening_.waitForFinished();
    closing_.waitForFinished();
    // The capture's thread hands the sink nothing more once it is closed.
    if (capture_) capture_->close();
}

bool PulseMicrophoneRecorder::prepareToRecord() {
    return !stopped_;
}

std::shared_ptr<platform::PulseCapture> PulseMicrophoneRecorder::makeCapture() {
    platform::PulseAudioModule* server = platform::loadedPulseAudio();
    if (!server) return nullptr;
    const QPointer<PulseMicrophoneRecorder> self(this);
    return server->microphoneCapture(
        PulseMicrophone::kSampleRate, clock_, [this](const platform::AudioBuffer& buffer) { take(buffer); },
        [self] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self && !self->stopped_)
                        emit self->encodeErrorOccurred(core::localized("Mikrofon kaydı kesildi."));
                },
                Qt::QueuedConnection);
        });
}

QCoro::Task<bool> PulseMicrophoneRecorder::record() {
    if (stopped_ || capture_) co_return !stopped_;
    QPointer<PulseMicrophoneRecorder> self(this);
    if (!closing_.isFinished()) co_await QFuture<void>(closing_);
    if (!self || stopped_ || capture_) co_return false;
    std::shared_ptr<platform::PulseCapture> capture = makeCapture();
    if (!capture) co_return false;
    capture_ = capture;
    opening_ = openInBackground(capture);
    const QString failure = co_await QFuture<QString>(opening_);
    if (!self) co_return false;
    if (failure.isEmpty() && capture_ == capture && !stopped_) co_return true;
    if (!failure.isEmpty()) qCWarning(lcApp).noquote() << "meeting microphone did not start:" << failure;
    if (capture_ == capture) capture_.reset();
    co_return false;
}

void PulseMicrophoneRecorder::take(const platform::AudioBuffer& buffer) {
    const auto* samples = reinterpret_cast<const float*>(buffer.data.constData());
    float loudest = 0.0f;
    for (qint64 i = 0; i < buffer.frames(); ++i) loudest = std::max(loudest, std::fabs(samples[i]));
    float current = peak_.load();
    while (loudest > current && !peak_.compare_exchange_weak(current, loudest)) {
    }
    sink_->append(buffer);
}

void PulseMicrophoneRecorder::closeCapture() {
    std::shared_ptr<platform::PulseCapture> capture = std::move(capture_);
    if (!capture) return;
    closing_ = QtConcurrent::run([capture, opening = opening_]() mutable {
        opening.waitForFinished();
        capture->close();
    });
}

QCoro::Task<> PulseMicrophoneRecorder::pause() {
    closeCapture();
    if (!closing_.isFinished()) co_await QFuture<void>(closing_);
}

QCoro::Task<> PulseMicrophoneRecorder::stop() {
    if (stopped_) co_return;
    stopped_ = true;
    closeCapture();
    if (!closing_.isFinished()) co_await QFuture<void>(closing_);
    co_await sink_->finish();
}

void PulseMicrophoneRecorder::finishNow() {
    // A stop under way may not have closed the file yet: it is closed here all the same, and the stop then finds
    // it closed, so the sink's worker is idle when this returns.
    stopped_ = true;
    opening_.waitForFinished();
    closing_.waitForFinished();
    if (capture_) std::exchange(capture_, nullptr)->close();
    sink_->finishNow();
}

float PulseMicrophoneRecorder::takePeakPower() {
    const float peak = peak_.exchange(0.0f);
    return peak > 0.0f ? std::max(-160.0f, 20.0f * std::log10(peak)) : -160.0f;
}

}  // namespace tavlo::app
