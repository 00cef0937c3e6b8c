#include "server/ServerExchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <array>
#include <coroutine>
#include <memory>

#include "core/Clock.h"
#include "core/ZiboLanguage.h"
#include "platform/BoundedReply.h"
#include "server/SentOnceBody.h"
#include "server/ServerError.h"

namespace tavlo::server {

QNetworkRequest serverRequest(const QUrl& url, const QString& origin, const std::optional<QString>& token) {
    QNetworkRequest request(url);
    request.setRawHeader("Origin", origin.toUtf8());
    core::setZiboLanguage(request);
    if (token) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    return request;
}

namespace {

// The largest answer read into memory: far above the largest real one (a
// meeting's recorded audio), so a broken or hostile server cannot fill memory.
constexpr qint64 kMaxReplyBytes = 256LL * 1024 * 1024;

// Resumes when the reply finishes or is destroyed unfinished (its session went
// away): a flow waiting on a reply must never stay suspended for good.
class ReplyEnd {
public:
    explicit ReplyEnd(QNetworkReply* reply) : reply_(reply) {}

    bool await_ready() const { return reply_ == nullptr || reply_->isFinished(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        auto resumed = std::make_shared<bool>(false);
        const auto resume = [this, waiting, resumed] {
            if (*resumed) return;
            *resumed = true;
            QObject::disconnect(finished_);
            QObject::disconnect(destroyed_);
            waiting.resume();
        };
        finished_ = QObject::connect(reply_, &QNetworkReply::finished, resume);
        destroyed_ = QObject::connect(reply_, &QObject::destroyed, resume);
    }

    void await_resume() const {}

private:
    QNetworkReply* reply_;
    QMetaObject::Connection finished_;
    QMetaObject::Connection destroyed_;
};

}  // namespace

QCoro::Task<std::optional<HttpResponse>> exchange(QNetworkAccessManager& session, QNetworkRequest request,
                                                  QByteArray method, std::optional<QByteArray> body,
                                                  core::Scheduler& scheduler, std::chrono::milliseconds timeout,
                                                  core::CancellationToken cancellation,
                                                  std::optional<std::chrono::milliseconds> wholeDeadline) {
    QPointer<QNetworkReply> reply;
    if (body) {
        // Sent straight from a body that cannot be read again, so that no request is ever sent twice.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* device = new SentOnceBody(std::move(*body));
        reply = session.sendCustomRequest(request, method, device);
        device->setParent(reply);
    } else {
        reply = session.sendCustomRequest(request, method);
    }
    platform::boundReplySize(reply, kMaxReplyBytes);
    // The limit counts time without progress: a long upload or download that keeps moving is never cut off.
    struct Watch {
        core::TimerHandle deadline;
        core::TimerHandle wholeDeadline;
        bool timedOut = false;
    };
    auto watch = std::make_shared<Watch>();
    // A server that sends a byte now and then keeps the idle limit at bay; a whole deadline ends it anyway.
    if (wholeDeadline) {
        watch->wholeDeadline = scheduler.singleShot(*wholeDeadline, reply.data(), [reply, watch] {
            watch->timedOut = true;
            if (reply) reply->abort();
        });
    }
    const auto restart = [&scheduler, timeout, reply, watch] {
        watch->deadline.cancel();
        watch->deadline = scheduler.singleShot(timeout, reply.data(), [reply, watch] {
            watch->timedOut = true;
            if (reply) reply->abort();
        });
    };
    restart();
    // Every piece that arrives counts (progress signals come at most every 100 ms and may skip the last piece).
    const std::array<QMetaObject::Connection, 3> progress{
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, restart),
        QObject::connect(reply, &QNetworkReply::readyRead, reply, restart),
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, restart)};
    // Whoever cancels may be about to go, scheduler and all: the progress of
    // a cancelled exchange restarts no timer.
    const QMetaObject::Connection onCancel = cancellation.onCancelled(reply.data(), [reply, progress] {
        for (const QMetaObject::Connection& connection : progress) QObject::disconnect(connection);
        if (reply) reply->abort();
    });

    co_await ReplyEnd(reply.data());
    // An aborted reply may still deliver signals its network thread queued
    // before the abort; by then the scheduler may be gone with its owner.
    for (const QMetaObject::Connection& connection : progress) QObject::disconnect(connection);
    watch->deadline.cancel();
    watch->wholeDeadline.cancel();
    QObject::disconnect(onCancel);
    if (!reply) throw TransportError(TransportError::Kind::Failed, QStringLiteral("reply destroyed"));
    // The reply is still inside its finished() signal; delete it once that returns.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply.data(),
                                                                         [](QNetworkReply* r) { r->deleteLater(); });

    if (watch->timedOut) throw TransportError(TransportError::Kind::TimedOut, QStringLiteral("timed out"));
    if (cancellation.isCancelled()) throw CancelledError();
    if (platform::replyWasTooLarge(owned.get())) {
        throw TransportError(TransportError::Kind::Failed,
                             QStringLiteral("the answer is larger than %1 bytes").arg(kMaxReplyBytes));
    }
    const QVariant status = owned->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) co_return HttpResponse{status.toInt(), owned->readAll()};
    if (owned->error() != QNetworkReply::NoError) {
        throw TransportError(TransportError::Kind::Failed, owned->errorString());
    }
    co_return std::nullopt;
}

}  // namespace tavlo::server
