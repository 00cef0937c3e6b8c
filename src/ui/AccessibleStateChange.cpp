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

QString atSpiPath(QAccessibleInterface& element) {
    return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(&element));
}

// Sends an AT-SPI event of `element` as Qt's bridge sends its own: on the bridge's connection, with `detail`,
// `detail1`, and `data` as the event's data.
void sendAtSpiEvent(QAccessibleInterface& element, const QString& interface, const QString& member,
                    const QString& detail, int detail1, const QVariant& data) {
    const QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) return;
    static std::once_flag registered;
    std::call_once(registered, [] { qDBusRegisterMetaType<AtSpiReference>(); });
    const AtSpiReference root{bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal = QDBusMessage::createSignal(atSpiPath(element), interface, member);
    signal << detail << detail1 << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(root);
    bus.send(signal);
}

void sendAtSpiState(QAccessibleInterface& element, const QString& state, bool on) {
    const QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    const AtSpiReference source{bus.baseService(), QDBusObjectPath(atSpiPath(element))};
    sendAtSpiEvent(element, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"), state,
                   int(on), QVariant::fromValue(source));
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

void tellWindowActivated(QWidget& window) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&window);
    if (!QAccessible::isActive() || !element) return;
    sendAtSpiEvent(*element, QStringLiteral("org.a11y.atspi.Event.Window"), QStringLiteral("Activate"), QString(), 0,
                   element->text(QAccessible::Name));
    sendAtSpiState(*element, QStringLiteral("active"), true);
}

}  // namespace tavlo::ui
