#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::pocket {

// One exchange with the account's workspace: a body stores it (PUT), no body
// fetches it (GET). Returns the reply body of a 2xx answer.
using PocketSyncTransport = std::function<QCoro::Task<QByteArray>(std::optional<QByteArray> body)>;

// The server refused a store because the layout changed elsewhere (HTTP 409).
class PocketSyncFailure : public std::exception {
public:
    enum class Kind { Conflict };

    static PocketSyncFailure conflict() { return PocketSyncFailure(Kind::Conflict); }
    Kind kind() const { return kind_; }
    const char* what() const noexcept override { return "the workspace changed elsewhere"; }

private:
    explicit PocketSyncFailure(Kind kind) : kind_(kind) {}
    Kind kind_;
};

// The drawer layout's own way to "/api/workspace". Unlike the assistant's
// requests it keeps the origin and token it was made with, waits 20 s without
// progress and 60 s in all, and passes every failure on as it is: a 409 to a
// store becomes PocketSyncFailure, any other status outside 2xx (a 409 to a
// fetch too) MokuVoiceError::http, so a 401 here never ends the session.
class ZiboWorkspaceSyncAPI {
public:
    static constexpr std::chrono::seconds kTimeout{20};
    // The layout is small: a server that has not sent it whole by then holds the sync, however it trickles.
    static constexpr std::chrono::seconds kDeadline{60};

    ZiboWorkspaceSyncAPI() = delete;

    // Throws, per call: MokuVoiceError::connection for an origin that does not
    // qualify or an answer that is not HTTP, TransportError when no answer came.
    static PocketSyncTransport transport(QString origin, QString token);
    static PocketSyncTransport transport(QString origin, QString token, core::Scheduler& scheduler);
};

}  // namespace tavlo::pocket
