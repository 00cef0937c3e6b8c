#include "capabilities/PlaceholderAgenda.h"

#include "capabilities/CapabilitySwitch.h"

namespace tavlo::capabilities {

PlaceholderAgenda::PlaceholderAgenda(CapabilityKind kind, const core::Preferences& preferences)
    : kind_(kind), preferences_(preferences) {}

PlaceholderAgenda& PlaceholderAgenda::calendar() {
    static PlaceholderAgenda agenda(CapabilityKind::calendar, core::Preferences::shared());
    return agenda;
}

PlaceholderAgenda& PlaceholderAgenda::reminders() {
    static PlaceholderAgenda agenda(CapabilityKind::reminders, core::Preferences::shared());
    return agenda;
}

AgendaState PlaceholderAgenda::state() const {
    AgendaState state;
    state.kind = kind_;
    state.enabled = storedSwitch(preferences_, kind_);
    return state;
}

}  // namespace tavlo::capabilities
