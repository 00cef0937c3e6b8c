#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavlo::capabilities {

// One source of status notices the user can switch on or off.
enum class CapabilityKind { calendar, reminders, battery, network, wake, appNotifications };

// What the calendar store reads for a capability.
enum class CapabilityEntity { event, reminder };

// In the order the settings list them.
const QList<CapabilityKind>& allCapabilityKinds();

QString rawValue(CapabilityKind kind);
// Only the exact raw values, case included.
std::optional<CapabilityKind> capabilityKindFromRawValue(const QString& text);

// The display name in the current language.
QString title(CapabilityKind kind);
// The icon's symbol name.
QString symbol(CapabilityKind kind);
// The key of the on/off switch: a Bool whose absence means off.
QString preferenceKey(CapabilityKind kind);
CapabilityEntity entity(CapabilityKind kind);

// Permission state of a capability that needs the user's consent.
enum class CapabilityAccess { notRequested, allowed, denied, restricted };
// The case name, used in notice signatures.
QString accessText(CapabilityAccess access);

// What an event or a notice reacts to.
enum class CapabilityReaction {
    powerConnected,
    powerDisconnected,
    batteryLow,
    networkLost,
    networkRestored,
    networkChanged,
    wake,
    calendar,
    reminder,
    appNotification,
};

}  // namespace tavlo::capabilities
