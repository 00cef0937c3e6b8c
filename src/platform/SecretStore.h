#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavlo::platform {

// Generic-password items keyed by (service, account). Reads never prompt the
// user: a locked or unavailable store reads as "no item".
// Calls are safe from any thread and may block for a round trip to the
// store's daemon (tens of milliseconds): callers keep them off hot paths.
class SecretStore {
public:
    enum class Result { Success, Failure };

    virtual ~SecretStore() = default;

    virtual std::optional<QByteArray> read(const QString& service, const QString& account) = 0;
    // Replaces the item, then reads it back: Success only when the stored
    // value is the one given. A failure may leave no item at all.
    virtual Result save(const QString& service, const QString& account, const QByteArray& secret) = 0;
    // Removing an item that does not exist is a success.
    virtual Result remove(const QString& service, const QString& account) = 0;
};

}  // namespace tavlo::platform
