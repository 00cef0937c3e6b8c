#include "platform/linux/SessionBusNotificationAuthorization.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tavlo::platform {

SessionBusNotificationAuthorization::SessionBusNotificationAuthorization(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

SessionBusNotificationAuthorization& SessionBusNotificationAuthorization::shared() {
    static SessionBusNotificationAuthorization authorization;
    return authorization;
}

void SessionBusNotificationAuthorization::read(std::function<void(bool)> done) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << QStringLiteral("org.freedesktop.Notifications");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        const QDBusPendingReply<bool> reply = *watcher;
        // No bus, or no answer from it, reaches nobody either.
        done(!reply.isError() && reply.value());
        watcher->deleteLater();
    });
}

}  // namespace tavlo::platform
