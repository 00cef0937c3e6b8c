#include "server/ServerExchange.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <memory>

#include "core/Clock.h"
#include "core/ZiboLanguage.h"
#include "server/ServerError.h"

namespace tavlo::server {

QNetworkRequest serverRequest(const QUrl& url, const QString& origin, const std::optional<QString>& token) {
    QNetworkRequest request(url);
    request.setRawHeader("Origin", origin.toUtf8());
    core::setZiboLanguage(request);
    if (token) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    return request;
}

QCoro::Task<std::optional<HttpResponse>> exchange(QNetworkAccessManager& session, QNetworkRequest request,
                                                  QByteArray method, std::optional<QByteArray> body,
                                                  core::Scheduler& scheduler, std::chrono::milliseconds timeout,
                                                  core::CancellationToken cancellation) {
    QPointer<QNetworkReply> reply =
        body ? session.sendCustomRequest(request, method, *body) : session.sendCustomRequest(request, method);
    auto timedOut = std::make_shared<bool>(false);
    core::TimerHandle deadline = scheduler.singleShot(timeout, reply.data(), [reply, timedOut] {
        *timedOut = true;
        if (reply) reply->abort();
    });
    const QMetaObject::Connection onCancel = cancellation.onCancelled(reply.data(), [reply] {
        if (reply) reply->abort();
    });

    co_await reply.data();
    deadline.cancel();
    QObject::disconnect(onCancel);
    if (!reply) throw TransportError(TransportError::Kind::Failed, QStringLiteral("reply destroyed"));
    // The reply is still inside its finished() signal; delete it once that returns.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply.data(),
                                                                         [](QNetworkReply* r) { r->deleteLater(); });

    if (*timedOut) throw TransportError(TransportError::Kind::TimedOut, QStringLiteral("timed out"));
    if (cancellation.isCancelled()) throw CancelledError();
    const QVariant status = owned->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) co_return HttpResponse{status.toInt(), owned->readAll()};
    if (owned->error() != QNetworkReply::NoError) {
        throw TransportError(TransportError::Kind::Failed, owned->errorString());
    }
    co_return std::nullopt;
}

}  // namespace tavlo::server
