#include "platform/linux/PulseApplicationAudio.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QtConcurrent>
#include <cerrno>
#include <cstring>

#include "core/Logging.h"
#include "core/OptionalModule.h"
#include "platform/linux/PulseAudioModule.h"

namespace tavlo::platform {

namespace {

class PulseApplicationAudioStream : public ApplicationAudioStream {
public:
    PulseApplicationAudioStream(qint64 processId, int sampleRate, std::shared_ptr<const RecordingClock> clock,
                                Receiver receiver)
        : processId_(processId),
          executable_(QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).symLinkTarget()),
          sampleRate_(sampleRate),
          clock_(std::move(clock)),
          receiver_(std::move(receiver)) {
        watchProcess();
    }
    ~PulseApplicationAudioStream() override { stopWatching(); }

    QCoro::Task<> startCapture() override {
        std::shared_ptr<PulseCapture> session = makeSession();
        if (!session) throw AudioError(core::missingModuleText(PulseAudioModule::moduleName));
        session_ = session;
        QPointer<ApplicationAudioStream> self(this);
        const QString failure = co_await openInBackground(session);
        if (failure.isEmpty()) co_return;
        if (self && session_ == session) session_.reset();
        throw AudioError(failure);
    }

    QCoro::Task<> stopCapture() override {
        std::shared_ptr<PulseCapture> session = std::move(session_);
        if (!session) co_return;
        co_await closeInBackground(session);
    }

private:
    // Kept out of the coroutines: GCC 12 loses lambda captures of coroutine locals.
    // None when the sound server's module cannot be loaded.
    std::shared_ptr<PulseCapture> makeSession() {
        PulseAudioModule* server = loadedPulseAudio();
        if (!server) return nullptr;
        QPointer<PulseApplicationAudioStream> self(this);
        const auto onMainThread = [self](std::function<void(PulseApplicationAudioStream&)> work) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, work] {
                    if (self) work(*self);
                },
                Qt::QueuedConnection);
        };
        ApplicationTapRequest request;
        request.processId = processId_;
        request.executable = executable_;
        request.sampleRate = sampleRate_;
        request.clock = clock_;
        request.receiver = receiver_;
        request.lost = [onMainThread] {
            onMainThread([](PulseApplicationAudioStream& stream) {
                emit stream.stoppedWithError(pulseFailureTexts().capture());
            });
        };
        request.followed = [onMainThread](qint64 processId) {
            onMainThread([processId](PulseApplicationAudioStream& stream) { stream.followAgain(processId); });
        };
        return server->applicationTap(request);
    }

    // The program started again as `processId`: later taps follow it, and its end is watched for.
    void followAgain(qint64 processId) {
        processId_ = processId;
        watchProcess();
        emit applicationReturned();
    }

    // The process's end arrives as its pidfd turning readable.
    void watchProcess() {
        stopWatching();
        const int descriptor = int(::syscall(SYS_pidfd_open, pid_t(processId_), 0));
        if (descriptor < 0 && errno == ESRCH) {
            // Ended already: told once the caller has connected.
            QMetaObject::invokeMethod(
                this, [this] { emit applicationEnded(); }, Qt::QueuedConnection);
            return;
        }
        if (descriptor < 0) {
            // Without pidfds (a kernel before 5.3, or a sandbox that refuses them) the end goes untold.
            qCWarning(lcPlatform) << "the end of process" << processId_ << "cannot be watched:" << std::strerror(errno);
            return;
        }
        processEnd_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(processEnd_.get(), &QSocketNotifier::activated, this, [this] {
            stopWatching();
            emit applicationEnded();
        });
    }

    void stopWatching() {
        if (!processEnd_) return;
        const int descriptor = int(processEnd_->socket());
        processEnd_.reset();
        ::close(descriptor);
    }

    static QFuture<QString> openInBackground(std::shared_ptr<PulseCapture> session) {
        return QtConcurrent::run([session]() -> QString {
            try {
                session->open();
                return {};
            } catch (const AudioError& error) {
                return error.message();
            }
        });
    }

    static QFuture<void> closeInBackground(std::shared_ptr<PulseCapture> session) {
        return QtConcurrent::run([session] { session->close(); });
    }

    qint64 processId_;
    QString executable_;
    int sampleRate_;
    std::shared_ptr<const RecordingClock> clock_;
    Receiver receiver_;
    std::shared_ptr<PulseCapture> session_;
    std::unique_ptr<QSocketNotifier> processEnd_;
};

}  // namespace

std::unique_ptr<ApplicationAudioStream> PulseApplicationAudioCapture::makeStream(
    qint64 processId, int sampleRate, std::shared_ptr<const RecordingClock> clock,
    ApplicationAudioStream::Receiver receiver) {
    return std::make_unique<PulseApplicationAudioStream>(processId, sampleRate, std::move(clock), std::move(receiver));
}

}  // namespace tavlo::platform
