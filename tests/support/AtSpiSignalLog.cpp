#include "support/AtSpiSignalLog.h"

#include <QDBusReply>
#include <QTest>
#include <QUuid>
#include <QWidget>

namespace tavlo::test {

AtSpiSignalLog::AtSpiSignalLog() : connectionName_(QUuid::createUuid().toString()) {
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) return;
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), connectionName_);
    listening_ =
        bus.isConnected() && bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                         QStringLiteral("StateChanged"), this, SLOT(stateChanged(QDBusMessage)));
    // The program's own bridge joins the bus a moment after it starts: until then it tells nothing.
    listening_ = listening_ && QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000);
}

AtSpiSignalLog::~AtSpiSignalLog() {
    QDBusConnection::disconnectFromBus(connectionName_);
}

void AtSpiSignalLog::stateChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    changes_.append({message.path(), arguments[0].toString(), arguments[1].toInt()});
}

QList<int> AtSpiSignalLog::valuesOf(QWidget& widget, const QString& state) const {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&widget);
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(element));
    QList<int> values;
    for (const Change& change : changes_)
        if (change.path == path && change.state == state) values << change.value;
    return values;
}

bool AtSpiSignalLog::waitFor(QWidget& widget, const QString& state, int value) const {
    return QTest::qWaitFor(
        [&] {
            const QList<int> values = valuesOf(widget, state);
            return !values.isEmpty() && values.last() == value;
        },
        20000);
}

}  // namespace tavlo::test
