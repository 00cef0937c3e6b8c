#pragma once

#include "capabilities/CapabilityKind.h"
#include "core/Preferences.h"

namespace tavlo::capabilities {

// The stored on/off switch of a capability; an absent key (or a value of
// another type) reads as off.
inline bool storedSwitch(const core::Preferences& preferences, CapabilityKind kind) {
    return preferences.boolean(preferenceKey(kind)).value_or(false);
}

inline void storeSwitch(core::Preferences& preferences, CapabilityKind kind, bool on) {
    preferences.set(preferenceKey(kind), on);
}

// Replaces a monitor's published value; true when it really changed, so the
// monitor signals only real changes.
template <typename T>
bool replacePublished(T& published, const T& value) {
    if (published == value) return false;
    published = value;
    return true;
}

}  // namespace tavlo::capabilities
