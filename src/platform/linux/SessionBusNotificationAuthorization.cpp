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

namespace {

const QString kNotificationServiceName = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage messageToBusDaemon(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                          QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

}  // namespace

void SessionBusNotificationAuthorization::read(std::function<void(bool)> done) {
    QDBusMessage ask = messageToBusDaemon(QStringLiteral("NameHasOwner"));
    ask << kNotificationServiceName;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, done = std::move(done)]() mutable {
        const QDBusPendingReply<bool> reply = *watcher;
        watcher->deleteLater();
        // No bus, or no answer from it, reaches nobody either.
        if (reply.isError()) return done(false);
        if (reply.value()) return done(true);
        readActivatable(std::move(done));
    });
}

// A service the bus starts on demand shows the first notification sent to it.
void SessionBusNotificationAuthorization::readActivatable(std::function<void(bool)> done) {
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(messageToBusDaemon(QStringLiteral("ListActivatableNames"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        const QDBusPendingReply<QStringList> reply = *watcher;
        watcher->deleteLater();
        done(!reply.isError() && reply.value().contains(kNotificationServiceName));
    });
}

}  // namespace tavlo::platform
