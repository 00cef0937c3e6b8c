#include "support/AtSpiProgramEvents.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTest>
#include <QUuid>

namespace tavlo::test {
namespace {

// The interfaces AT-SPI sends its events on.
const QStringList kEventInterfaces{
    QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("org.a11y.atspi.Event.Window"),
    QStringLiteral("org.a11y.atspi.Event.Focus"), QStringLiteral("org.a11y.atspi.Event.Document")};

// The unique names of `processId`'s connections to `bus`: its bridge's, and any it reads other programs through.
QStringList connectionsOf(QDBusConnection& bus, qint64 processId) {
    QDBusConnectionInterface* daemon = bus.interface();
    const QDBusReply<QStringList> names = daemon->registeredServiceNames();
    if (!names.isValid()) return {};
    QStringList own;
    for (const QString& name : names.value()) {
        if (!name.startsWith(QLatin1Char(':'))) continue;
        const QDBusReply<uint> owner = daemon->servicePid(name);
        if (owner.isValid() && owner.value() == processId) own << name;
    }
    return own;
}

}  // namespace

AtSpiProgramEvents::AtSpiProgramEvents(qint64 processId) : connectionName_(QUuid::createUuid().toString()) {
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) return;
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), connectionName_);
    if (!bus.isConnected()) return;
    // The program joins the bus once its bridge is on, a moment after its start.
    if (!QTest::qWaitFor([&] { return !(program_ = connectionsOf(bus, processId)).isEmpty(); }, 20000)) return;
    listening_ = true;
    for (const QString& connection : std::as_const(program_))
        for (const QString& interface : kEventInterfaces)
            listening_ = bus.connect(connection, QString(), interface, QString(), this, SLOT(received(QDBusMessage))) &&
                         listening_;
}

AtSpiProgramEvents::~AtSpiProgramEvents() {
    QDBusConnection::disconnectFromBus(connectionName_);
}

QString AtSpiProgramEvents::describe(const QString& path) const {
    QDBusConnection bus(connectionName_);
    for (const QString& connection : program_) {
        const auto property = [&](const QString& objectPath, const QString& name) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                connection, objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QStringLiteral("org.a11y.atspi.Accessible") << name;
            const QDBusMessage reply = bus.call(get);
            return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
        };
        const QDBusReply<QString> role = bus.call(QDBusMessage::createMethodCall(
            connection, path, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName")));
        if (!role.isValid()) continue;
        // The parent is an (address, path) structure.
        QString parentPath;
        const QVariant parent = property(path, QStringLiteral("Parent"));
        if (parent.canConvert<QDBusArgument>()) {
            const QDBusArgument argument = parent.value<QDBusArgument>();
            QString parentBus;
            QDBusObjectPath objectPath;
            argument.beginStructure();
            argument >> parentBus >> objectPath;
            argument.endStructure();
            parentPath = objectPath.path();
        }
        return QStringLiteral("%1 \"%2\" in \"%3\"")
            .arg(role.value(), property(path, QStringLiteral("Name")).toString(),
                 parentPath.isEmpty() ? QString() : property(parentPath, QStringLiteral("Name")).toString());
    }
    return QStringLiteral("gone");
}

void AtSpiProgramEvents::received(const QDBusMessage& message) {
    // An event's detail (the property or state it changed) and its new value, where it has them.
    const QList<QVariant> arguments = message.arguments();
    const QString detail = arguments.isEmpty() ? QString() : arguments.first().toString();
    const QVariant value = arguments.size() > 3 ? arguments.at(3) : QVariant();
    const QString shown =
        value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toString() : value.toString();
    events_ << QStringList{message.interface() + QLatin1Char('.') + message.member(), detail, message.path(), shown}
                   .join(QLatin1Char(' '));
}

}  // namespace tavlo::test
