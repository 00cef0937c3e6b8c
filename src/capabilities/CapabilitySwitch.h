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

}  // namespace tavlo::capabilities
