#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <optional>

#include "core/PreferenceKey.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class SecretStore;
}

namespace tavlo::server {

// The session tokens of this process: one in memory per server origin, and one
// secret-store item per origin that outlives the run.
//
// When a sign-out cannot delete the stored item, the origin is written down as
// signed out (in the preferences, so a restart knows it too). From then on the
// item is never handed out again, and each later read or save tries the deletion
// once more until it succeeds; a new sign-in's save replaces the item and ends it.
class SessionVault {
public:
    // Remembered across restarts: origins whose stored item must not be used.
    static inline const core::PreferenceKey<QStringList> pendingRemoval{QStringLiteral("mokuSessionRemovalPending"),
                                                                        {}};

    SessionVault(platform::SecretStore& secrets, core::Preferences& preferences);

    // The one every session read and write of the program goes through: the
    // shell installs the Secret Service's (forProcess) at start, a test its own.
    static SessionVault& shared();
    static void install(SessionVault* vault);
    // The Secret Service with the application's preferences; built by the shell.
    static SessionVault& forProcess();

    // In memory only; any thread.
    void setSession(const std::optional<QString>& token, const QString& origin);
    // The token in memory, else the stored one; any thread.
    std::optional<QString> credential(const QString& origin);

    // The stored item of one origin. These run on the main thread; the last
    // two throw AccountFailure with the text the user reads.
    std::optional<QString> read(const QString& origin);
    void save(const QString& token, const QString& origin);
    void remove(const QString& origin);

    bool removalPending(const QString& origin) const;

private:
    std::optional<QString> readItem(const QString& origin) const;
    bool deleteItem(const QString& origin);
    void setRemovalPending(const QString& origin, bool pending);

    platform::SecretStore& secrets_;
    core::Preferences& preferences_;
    mutable QMutex mutex_;
    QHash<QString, QString> tokens_;
    QSet<QString> pendingRemoval_;
};

}  // namespace tavlo::server
