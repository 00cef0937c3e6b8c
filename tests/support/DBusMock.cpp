#include "support/DBusMock.h"

#include <QDBusArgument>
#include <QDBusVariant>

#include "support/BusNameOwner.h"

namespace tavlo::test {

DBusMock::DBusMock(Bus bus, const QStringList& arguments, const QString& busName) : bus_(bus), busName_(busName) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock"),
                               bus == Bus::system ? QStringLiteral("--system") : QStringLiteral("--session")} +
                       arguments);
    ok_ = process_.waitForStarted(10'000) && waitUntilOwnedBy(connection(), busName_, process_);
}

DBusMock::~DBusMock() {
    process_.terminate();
    if (!process_.waitForFinished(5'000)) process_.kill();
    process_.waitForFinished(5'000);
    // The next mock of the same name must not find this one's name still held.
    if (ok_) waitUntilReleased(connection(), busName_);
}

QDBusConnection DBusMock::connection() const {
    return bus_ == Bus::system ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

QDBusMessage DBusMock::call(const QString& path, const QString& interface, const QString& method,
                            const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(busName_, path, interface, method);
    message.setArguments(arguments);
    return connection().call(message, QDBus::Block, 10'000);
}

QList<QVariantList> DBusMock::methodCalls(const QString& path, const QString& method) {
    const QDBusMessage reply = call(path, kMockInterface, QStringLiteral("GetMethodCalls"), {method});
    QList<QVariantList> calls;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return calls;
    const auto found = reply.arguments().constFirst().value<QDBusArgument>();
    found.beginArray();
    while (!found.atEnd()) {
        quint64 time = 0;
        QVariantList arguments;
        found.beginStructure();
        found >> time >> arguments;
        found.endStructure();
        calls.append(arguments);
    }
    found.endArray();
    return calls;
}

QDBusMessage DBusMock::emitSignal(const QString& path, const QString& interface, const QString& name,
                                  const QString& signature, const QVariantList& arguments) {
    return call(path, kMockInterface, QStringLiteral("EmitSignal"), {interface, name, signature, arguments});
}

}  // namespace tavlo::test
