#pragma once

#include "capabilities/AgendaSource.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::capabilities {

// Stands in for the calendar and reminders until their reader exists: it
// follows the stored switch, has no access and never loads anything.
class PlaceholderAgenda : public AgendaSource {
public:
    PlaceholderAgenda(CapabilityKind kind, const core::Preferences& preferences);

    static PlaceholderAgenda& calendar();
    static PlaceholderAgenda& reminders();

    AgendaState state() const override;
    void refresh(const QDateTime&) override {}

private:
    CapabilityKind kind_;
    const core::Preferences& preferences_;
};

}  // namespace tavlo::capabilities
