#include "server/MokuWorkspaceAPI.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <memory>

#include "core/Localization.h"
#include "core/ProcessTime.h"
#include "server/AccountFailure.h"
#include "server/MokuNoRedirect.h"
#include "server/MokuServerAPI.h"
#include "server/MokuVoiceError.h"
#include "server/ServerExchange.h"

namespace tavlo::server {
namespace {

// The server's own "message" text when the body is a JSON object carrying one.
std::optional<QString> serverMessage(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) return std::nullopt;
    const QJsonValue message = document.object().value(QStringLiteral("message"));
    if (!message.isString()) return std::nullopt;
    return message.toString();
}

}  // namespace

MokuWorkspaceAPI::MokuWorkspaceAPI(core::Scheduler& scheduler) : scheduler_(scheduler) {}

const MokuWorkspaceAPI& MokuWorkspaceAPI::shared() {
    static const MokuWorkspaceAPI api(core::processScheduler());
    return api;
}

QCoro::Task<QByteArray> MokuWorkspaceAPI::request(QString path, QString method, std::optional<QJsonObject> json,
                                                  std::optional<QByteArray> audio,
                                                  core::CancellationToken cancellation) const {
    const QString origin = MokuServerAPI::origin();
    const std::optional<QString> token = MokuServerAPI::credential();
    if (!token) throw MokuVoiceError::missingKey();
    const std::optional<QUrl> url = MokuServerAPI::endpoint(path, origin);
    if (!url) throw MokuVoiceError::missingKey();

    QNetworkRequest request = serverRequest(*url, origin, token);
    std::optional<QByteArray> body;
    if (json) {
        body = QJsonDocument(*json).toJson(QJsonDocument::Compact);
        request.setRawHeader("Content-Type", "application/json");
    }
    if (audio) {
        body = *audio;
        request.setRawHeader("Content-Type", "audio/mp4");
    }

    const HttpResponse response =
        co_await send(std::move(request), method.toUtf8(), std::move(body), scheduler_, kTimeout, cancellation);
    if (response.status >= 200 && response.status <= 299) co_return response.body;
    if (auto message = serverMessage(response.body)) throw AccountFailure(*message);
    if (response.status == 404) {
        throw AccountFailure(
            core::localized("Bu özellik bağlı olduğun sunucuda henüz yok. Güncel yerel API ile test et."));
    }
    throw MokuVoiceError::http(response.status);
}

QCoro::Task<HttpResponse> MokuWorkspaceAPI::send(QNetworkRequest request, QByteArray method,
                                                 std::optional<QByteArray> body, core::Scheduler& scheduler,
                                                 std::chrono::milliseconds timeout,
                                                 core::CancellationToken cancellation,
                                                 std::optional<std::chrono::milliseconds> wholeDeadline) {
    // A session for this call alone, so that nothing is kept between calls.
    const std::unique_ptr<QNetworkAccessManager, void (*)(QNetworkAccessManager*)> session(
        MokuNoRedirect::newSession(nullptr), [](QNetworkAccessManager* s) { s->deleteLater(); });
    const std::optional<HttpResponse> response =
        co_await exchange(*session, std::move(request), std::move(method), std::move(body), scheduler, timeout,
                          std::move(cancellation), wholeDeadline);
    if (!response) throw MokuVoiceError::connection();
    co_return *response;
}

ServerRequest workspaceRequest(const MokuWorkspaceAPI& api) {
    return [&api](QString path, QString method, std::optional<QJsonObject> json) {
        return api.request(std::move(path), std::move(method), std::move(json));
    };
}

}  // namespace tavlo::server
