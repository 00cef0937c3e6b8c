#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "core/Cancellation.h"

class QNetworkAccessManager;

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::server {

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

// A request to the maker's server with the headers every call carries: the
// origin, the interface language and, when a token is given, the bearer token.
QNetworkRequest serverRequest(const QUrl& url, const QString& origin, const std::optional<QString>& token);

// Sends one request on `session` and waits for its answer on `scheduler`, for at
// most `timeout` without progress and, when `wholeDeadline` is given, for at most
// that long in all. Nothing when the answer is not an HTTP response. Throws
// TransportError when no answer came (no connection, dropped, timed out), and
// CancelledError when `cancellation` fired first (the request is aborted).
QCoro::Task<std::optional<HttpResponse>> exchange(QNetworkAccessManager& session, QNetworkRequest request,
                                                  QByteArray method, std::optional<QByteArray> body,
                                                  core::Scheduler& scheduler, std::chrono::milliseconds timeout,
                                                  core::CancellationToken cancellation = {},
                                                  std::optional<std::chrono::milliseconds> wholeDeadline = {});

}  // namespace tavlo::server
