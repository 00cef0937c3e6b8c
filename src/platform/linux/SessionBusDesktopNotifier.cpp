#include "platform/linux/SessionBusDesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

QDBusMessage notificationsCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          QStringLiteral("org.freedesktop.Notifications"), method);
}

}  // namespace

SessionBusDesktopNotifier::SessionBusDesktopNotifier(QString applicationName, QObject* parent)
    : DesktopNotifier(parent), applicationName_(std::move(applicationName)) {}

SessionBusDesktopNotifier& SessionBusDesktopNotifier::shared() {
    static auto* notifier = new SessionBusDesktopNotifier(QStringLiteral("Zibo"), QCoreApplication::instance());
    return *notifier;
}

void SessionBusDesktopNotifier::post(const QString& title, const QString& body,
                                     std::function<void(std::optional<uint>)> done) {
    QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
    notify << applicationName_ << uint(0) << QString() << title << body << QStringList() << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qCWarning(lcPlatform) << "The desktop did not show the notification:" << reply.error().message();
            done(std::nullopt);
            return;
        }
        done(reply.value());
    });
}

void SessionBusDesktopNotifier::close(uint id) {
    QDBusMessage closing = notificationsCall(QStringLiteral("CloseNotification"));
    closing << id;
    if (!QDBusConnection::sessionBus().send(closing))
        qCWarning(lcPlatform) << "The notification" << id << "could not be closed";
}

}  // namespace tavlo::platform
