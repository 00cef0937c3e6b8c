#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace tavlo::server {

// What every client of the maker's server shares: which server to talk to, how
// a path becomes a request URL, and the session token of the signed-in account.
// All members may be called from any thread.
class MokuServerAPI {
public:
    MokuServerAPI() = delete;

    // An override (even an empty one) wins; then MOKU_API_URL (even when empty);
    // then the deployment setting; else the empty text, meaning no server.
    static QString origin(const std::optional<QString>& override = std::nullopt);

    // The secret-store service under which session tokens are kept.
    static QString keychainService();

    // Keeps the token of `origin` in memory for this run; no token forgets it.
    static void setSession(const std::optional<QString>& token, const QString& origin);

    // The session token of the resolved origin: the one in memory, else the
    // stored one. Nothing when no server is configured or no session exists.
    static std::optional<QString> credential(const std::optional<QString>& origin = std::nullopt);

    // The URL of `path` on `origin`. Only https servers, or plain http on this
    // machine, without credentials, query or fragment in the origin, qualify.
    static std::optional<QUrl> endpoint(const QString& path, const QString& origin);

    // One path segment that cannot leave its place in the path: everything but
    // unreserved characters is percent-encoded. Nothing for an empty text and
    // for "." and "..", which would name another resource whatever the encoding.
    static std::optional<QString> pathSegment(const QString& value);
};

}  // namespace tavlo::server
