#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/PreferenceKey.h"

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
// The capability's on/off switch; absent means off.
core::PreferenceKey<bool> switchPreference(CapabilityKind kind);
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
