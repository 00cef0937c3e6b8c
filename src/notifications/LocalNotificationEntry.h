#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <optional>

namespace tavlo::notifications {

// One notification of another application, as captured on this computer.
struct LocalNotificationEntry {
    // The identity of a captured notification.
    struct Key {
        // The source id of the application ("whatsapp", or a user-chosen application's id).
        QString source;
        // The account it was seen in; desktop notifications carry kLocalSessionAccount.
        QString account;
        // The notification's own identifier.
        QString event;

        friend bool operator==(const Key&, const Key&) = default;
    };

    Key id;
    QString sourceName;
    std::optional<QString> sender;
    // Never empty inside the inbox.
    QString title;
    std::optional<QString> body;
    QDateTime receivedAt;
    bool isTest = false;
    // The one field that changes after capture: set once the user has seen it.
    bool viewed = false;

    friend bool operator==(const LocalNotificationEntry&, const LocalNotificationEntry&) = default;
};

inline const QString kLocalSessionAccount = QStringLiteral("linux-local-session");

inline size_t qHash(const LocalNotificationEntry::Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.source, key.account, key.event);
}

}  // namespace tavlo::notifications
