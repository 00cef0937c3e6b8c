#include "pocket/ZiboWorkspaceSyncAPI.h"

#include "core/ProcessTime.h"
#include "server/MokuServerAPI.h"
#include "server/MokuVoiceError.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerExchange.h"

namespace tavlo::pocket {
namespace {

const QString kWorkspacePath = QStringLiteral("/api/workspace");

// Takes its arguments by value: the transport function that calls it may be
// dropped (a disconnect) while the request is still on its way.
QCoro::Task<QByteArray> exchangeWorkspace(QString origin, QString token, core::Scheduler& scheduler,
                                          std::optional<QByteArray> body) {
    const std::optional<QUrl> url = server::MokuServerAPI::endpoint(kWorkspacePath, origin);
    if (!url) throw server::MokuVoiceError::connection();
    QNetworkRequest request = server::serverRequest(*url, origin, token);
    request.setRawHeader("Content-Type", "application/json");
    const QByteArray method = body ? QByteArrayLiteral("PUT") : QByteArrayLiteral("GET");
    const bool store = body.has_value();
    const server::HttpResponse response = co_await server::MokuWorkspaceAPI::send(
        std::move(request), method, std::move(body), scheduler,
        std::chrono::duration_cast<std::chrono::milliseconds>(ZiboWorkspaceSyncAPI::kTimeout), {},
        std::chrono::duration_cast<std::chrono::milliseconds>(ZiboWorkspaceSyncAPI::kDeadline));
    // Only a store can meet a layout changed elsewhere; a fetch refused so is a fault of the server.
    if (response.status == 409 && store) throw PocketSyncFailure::conflict();
    if (response.status < 200 || response.status > 299) throw server::MokuVoiceError::http(response.status);
    co_return response.body;
}

}  // namespace

PocketSyncTransport ZiboWorkspaceSyncAPI::transport(QString origin, QString token) {
    return transport(std::move(origin), std::move(token), core::processScheduler());
}

PocketSyncTransport ZiboWorkspaceSyncAPI::transport(QString origin, QString token, core::Scheduler& scheduler) {
    return [origin = std::move(origin), token = std::move(token), &scheduler](std::optional<QByteArray> body) {
        return exchangeWorkspace(origin, token, scheduler, std::move(body));
    };
}

}  // namespace tavlo::pocket
