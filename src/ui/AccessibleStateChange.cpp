#include "ui/AccessibleStateChange.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>
#include <mutex>

namespace tavlo::ui {
namespace {

// An element on the accessibility bus as AT-SPI names it: the bus name of its application and its object path.
struct AtSpiReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace
}  // namespace tavlo::ui

Q_DECLARE_METATYPE(tavlo::ui::AtSpiReference)

namespace tavlo::ui {
namespace {

// The connection Qt's AT-SPI bridge registers the program with, by the name Qt gives it.
constexpr auto kBridgeConnection = "a11y";

void sendAtSpiState(QAccessibleInterface& element, const QString& state, bool on) {
    const QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) return;
    static std::once_flag registered;
    std::call_once(registered, [] { qDBusRegisterMetaType<AtSpiReference>(); });
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(&element));
    const AtSpiReference source{bus.baseService(), QDBusObjectPath(path)};
    const AtSpiReference root{bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << state << int(on) << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
           << QVariant::fromValue(root);
    bus.send(signal);
}

}  // namespace

void tellStatesChanged(QWidget& widget, QAccessible::State changed) {
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&widget);
    if (!QAccessible::isActive() || !element) return;
    const QAccessible::State now = element->state();
    if (changed.expanded || changed.collapsed) {
        sendAtSpiState(*element, QStringLiteral("expanded"), now.expanded);
        sendAtSpiState(*element, QStringLiteral("collapsed"), !now.expanded);
    }
    if (changed.readOnly || changed.editable) {
        sendAtSpiState(*element, QStringLiteral("read-only"), now.readOnly);
        sendAtSpiState(*element, QStringLiteral("editable"), now.editable);
    }
}

}  // namespace tavlo::ui
