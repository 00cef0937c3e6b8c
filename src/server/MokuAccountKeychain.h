#pragma once

#include <QString>
#include <optional>

namespace tavlo::server {

// The stored session item of one server origin, in the process's session vault.
// Main thread only.
class MokuAccountKeychain {
public:
    MokuAccountKeychain() = delete;

    // What names the item: the service and, as the account, the origin.
    struct Query {
        QString service;
        QString account;
    };
    static Query query(const QString& origin);

    // Never prompts; a locked store, a missing item or a value that is not UTF-8 read as nothing.
    static std::optional<QString> read(const QString& origin);
    // Deletes, adds and reads back; throws AccountFailure when any step fails.
    static void save(const QString& token, const QString& origin);
    // A missing item is no failure; throws AccountFailure otherwise.
    static void remove(const QString& origin);
};

}  // namespace tavlo::server
