#include "platform/linux/SessionBusNotificationCalls.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMetaObject>
#include <QUuid>

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

// Fixed, so that a call's identifier depends only on the call itself.
const QUuid kCallNamespace(QStringLiteral("8d3b7c52-4f1e-5a8a-9c61-2f0e6b1d7a44"));

}  // namespace

class SessionBusNotificationCalls::Sink : public QDBusVirtualObject {
public:
    explicit Sink(SessionBusNotificationCalls& owner) : owner_(owner) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        // Claimed whatever it holds, so the connection never answers on the monitor's behalf.
        const QList<QVariant> arguments = message.arguments();
        if (message.type() != QDBusMessage::MethodCallMessage || message.member() != QLatin1String("Notify") ||
            arguments.size() < 5)
            return true;
        owner_.record(arguments[0].toString(), arguments[3].toString(), arguments[4].toString());
        return true;
    }

private:
    SessionBusNotificationCalls& owner_;
};

SessionBusNotificationCalls::SessionBusNotificationCalls(QObject* parent)
    : NotificationCalls(parent),
      connectionName_(QStringLiteral("tavlo-notification-monitor-%1").arg(quintptr(this), 0, 16)),
      sink_(std::make_unique<Sink>(*this)) {}

void SessionBusNotificationCalls::install() {
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_);
    if (!connection.isConnected()) {
        qCWarning(lcPlatform) << "No session bus for the notification monitor:" << connection.lastError().message();
        return;
    }
    if (!connection.registerVirtualObject(QStringLiteral("/"), sink_.get(), QDBusConnection::SubPath)) {
        qCWarning(lcPlatform) << "The notification monitor could not take the object tree";
        return;
    }
    QDBusMessage become = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Monitoring"), QStringLiteral("BecomeMonitor"));
    become << QStringList{kRule} << uint(0);
    const QDBusMessage reply = connection.call(become);
    installed_ = reply.type() == QDBusMessage::ReplyMessage;
    if (!installed_.load())
        qCWarning(lcPlatform) << "The session bus refused the notification monitor:" << reply.errorMessage();
}

SessionBusNotificationCalls::~SessionBusNotificationCalls() {
    QDBusConnection(connectionName_).unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(connectionName_);
}

SessionBusNotificationCalls& SessionBusNotificationCalls::shared() {
    static auto* calls =
        new SessionBusNotificationCalls();  // lives as long as the process; the bus thread may still call it at exit
    return *calls;
}

bool SessionBusNotificationCalls::observing() const {
    std::call_once(installOnce_, [this] { const_cast<SessionBusNotificationCalls*>(this)->install(); });
    return installed_ && QDBusConnection(connectionName_).isConnected();
}

QList<NotificationCalls::Call> SessionBusNotificationCalls::recentCalls() const {
    QMutexLocker lock(&mutex_);
    return calls_;
}

QStringList SessionBusNotificationCalls::eventRules() const {
    return observing() ? QStringList{kRule} : QStringList();
}

void SessionBusNotificationCalls::record(const QString& application, const QString& summary, const QString& body) {
    QString description = application + QStringLiteral(", ") + summary;
    if (!body.isEmpty()) description += QLatin1Char(' ') + body;
    {
        QMutexLocker lock(&mutex_);
        const QString name = connectionName_ + QLatin1Char(':') + QString::number(++sequence_);
        calls_.append({QUuid::createUuidV5(kCallNamespace, name).toString(QUuid::WithoutBraces), description});
        if (calls_.size() > kCapacity) calls_.removeFirst();
    }
    QMetaObject::invokeMethod(
        this, [this] { emit called(); }, Qt::QueuedConnection);
}

}  // namespace tavlo::platform
