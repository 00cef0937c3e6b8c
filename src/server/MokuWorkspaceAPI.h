#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "core/Cancellation.h"
#include "server/ServerExchange.h"

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::server {

// The way the assistant's features talk to the maker's server with the signed-in
// account's session. Holds no state; the scheduler only times requests out.
class MokuWorkspaceAPI {
public:
    static constexpr std::chrono::seconds kTimeout{150};

    explicit MokuWorkspaceAPI(core::Scheduler& scheduler);

    static const MokuWorkspaceAPI& shared();

    // Sends `method` to `path` (which begins with "/") on a fresh session that
    // refuses redirects, with `json` or `audio` as the body (audio wins), and
    // returns the body of a 2xx answer unchanged.
    // Throws MokuVoiceError (no session, not HTTP, a status without a message),
    // AccountFailure (the server's message, or the 404 text) or TransportError.
    // A cancelled `cancellation` aborts the request, which then throws CancelledError.
    QCoro::Task<QByteArray> request(QString path, QString method = QStringLiteral("GET"),
                                    std::optional<QJsonObject> json = std::nullopt,
                                    std::optional<QByteArray> audio = std::nullopt,
                                    core::CancellationToken cancellation = {}) const;

    // Sends one prepared request on a session of its own that refuses
    // redirects and keeps no cookies, and returns the answer whatever its
    // status (a redirect comes back as its 3xx answer). Throws
    // MokuVoiceError::connection when the answer is not HTTP, TransportError
    // and CancelledError as exchange() does, with its idle `timeout` and optional `wholeDeadline`.
    static QCoro::Task<HttpResponse> send(QNetworkRequest request, QByteArray method, std::optional<QByteArray> body,
                                          core::Scheduler& scheduler, std::chrono::milliseconds timeout,
                                          core::CancellationToken cancellation = {},
                                          std::optional<std::chrono::milliseconds> wholeDeadline = {});

private:
    core::Scheduler& scheduler_;
};

// One JSON request to the server as the notes and memories stores make it.
using ServerRequest =
    std::function<QCoro::Task<QByteArray>(QString path, QString method, std::optional<QJsonObject> json)>;

// Requests through `api`, which must outlive the function.
ServerRequest workspaceRequest(const MokuWorkspaceAPI& api = MokuWorkspaceAPI::shared());

}  // namespace tavlo::server
