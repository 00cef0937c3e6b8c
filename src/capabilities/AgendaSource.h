#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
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

// The program's calendar and reminders. The shell installs them before the
// shared notices and morning summary are first used.
void installSharedAgendas(AgendaSource& calendar, AgendaSource& reminders);
AgendaSource& sharedCalendar();
AgendaSource& sharedReminders();

}  // namespace tavlo::capabilities
