#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavlo::platform {

// Generic-password items keyed by (service, account). Reads never prompt the
// user: a locked or unavailable store reads as "no item".
class SecretStore {
public:
    enum class Result { Success, Failure };

    virtual ~SecretStore() = default;

    virtual std::optional<QByteArray> read(const QString& service, const QString& account) = 0;
    virtual Result save(const QString& service, const QString& account, const QByteArray& secret) = 0;
    // Removing an item that does not exist is a success.
    virtual Result remove(const QString& service, const QString& account) = 0;
};

}  // namespace tavlo::platform
