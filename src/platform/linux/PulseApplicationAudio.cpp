#include "platform/linux/PulseApplicationAudio.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent>

#include "core/OptionalModule.h"
#include "platform/linux/PulseAudioModule.h"

namespace tavlo::platform {

namespace {

class PulseApplicationAudioStream : public ApplicationAudioStream {
public:
    PulseApplicationAudioStream(qint64 processId, int sampleRate, Receiver receiver)
        : processId_(processId), sampleRate_(sampleRate), receiver_(std::move(receiver)) {}

    QCoro::Task<> startCapture() override {
        std::shared_ptr<PulseApplicationTap> session = makeSession();
        if (!session) throw AudioError(core::missingModuleText(PulseAudioModule::moduleName));
        session_ = session;
        QPointer<ApplicationAudioStream> self(this);
        const QString failure = co_await openInBackground(session);
        if (failure.isEmpty()) co_return;
        if (self && session_ == session) session_.reset();
        throw AudioError(failure);
    }

    QCoro::Task<> stopCapture() override {
        std::shared_ptr<PulseApplicationTap> session = std::move(session_);
        if (session) co_await closeInBackground(session);
    }

private:
    // Kept out of the coroutines: GCC 12 loses lambda captures of coroutine locals.
    // None when the sound server's module cannot be loaded.
    std::shared_ptr<PulseApplicationTap> makeSession() {
        PulseAudioModule* server = loadedPulseAudio();
        if (!server) return nullptr;
        QPointer<ApplicationAudioStream> self(this);
        return server->applicationTap(processId_, sampleRate_, receiver_, [self] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self) emit self->stoppedWithError(pulseFailureTexts().capture());
                },
                Qt::QueuedConnection);
        });
    }

    static QFuture<QString> openInBackground(std::shared_ptr<PulseApplicationTap> session) {
        return QtConcurrent::run([session]() -> QString {
            try {
                session->open();
                return {};
            } catch (const AudioError& error) {
                return error.message();
            }
        });
    }

    static QFuture<void> closeInBackground(std::shared_ptr<PulseApplicationTap> session) {
        return QtConcurrent::run([session] { session->close(); });
    }

    qint64 processId_;
    int sampleRate_;
    Receiver receiver_;
    std::shared_ptr<PulseApplicationTap> session_;
};

}  // namespace

std::unique_ptr<ApplicationAudioStream> PulseApplicationAudioCapture::makeStream(
    qint64 processId, int sampleRate, ApplicationAudioStream::Receiver receiver) {
    return std::make_unique<PulseApplicationAudioStream>(processId, sampleRate, std::move(receiver));
}

}  // namespace tavlo::platform
