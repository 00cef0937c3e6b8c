#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "capabilities/AgendaEntry.h"
#include "capabilities/CapabilityKind.h"

namespace tavlo::capabilities {

// What an agenda capability has published.
struct AgendaState {
    CapabilityKind kind = CapabilityKind::calendar;
    bool enabled = false;
    CapabilityAccess access = CapabilityAccess::notRequested;
    // Today's entries, already filtered and ordered.
    QList<AgendaEntry> items;
    bool loading = false;
    bool loaded = false;
    std::optional<QString> error;

    bool available() const { return enabled && access == CapabilityAccess::allowed; }
};

// The calendar or reminders capability as the notices, the morning summary
// and the calendar questions use it.
class AgendaSource {
public:
    virtual ~AgendaSource() = default;
    virtual AgendaState state() const = 0;
    // Reads the kind's entries again and publishes them when done.
    virtual void refresh(const QDateTime& at) = 0;
};

// The program's calendar and reminders. The shell installs how to open them
// before the shared notices and morning summary are first used, and opens
// them when the ready experience starts: opening one reaches the desktop's
// calendar store, which has no business running during onboarding. Until
// then each reads as switched off and a refresh reads nothing.
void installSharedAgendas(std::function<AgendaSource&()> calendar, std::function<AgendaSource&()> reminders);
// Opens both once; later calls do nothing.
void openSharedAgendas();
AgendaSource& sharedCalendar();
AgendaSource& sharedReminders();

}  // namespace tavlo::capabilities
