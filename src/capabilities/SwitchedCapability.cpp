#include "capabilities/SwitchedCapability.h"

#include "core/Published.h"

namespace tavlo::capabilities {

SwitchedCapability::SwitchedCapability(core::Preferences& preferences, CapabilityKind kind, QObject* parent)
    : QObject(parent), preferences_(preferences), kind_(kind), enabled_(switchPreference(kind).read(preferences)) {}

void SwitchedCapability::setEnabled(bool on) {
    if (on == enabled_) return;
    stop();
    enabled_ = on;
    switchPreference(kind_).write(preferences_, on);
    clearReading();
    setEvent(std::nullopt);
    emit enabledChanged(on);
    if (on) start();
}

void SwitchedCapability::startIfOn() {
    if (enabled_) start();
}

void SwitchedCapability::setEvent(const std::optional<CapabilityEvent>& event) {
    core::publish(*this, event_, event, &SwitchedCapability::eventChanged);
}

}  // namespace tavlo::capabilities
