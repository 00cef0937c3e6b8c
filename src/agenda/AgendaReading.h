#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "agenda/AgendaEntry.h"
#include "agenda/CalendarStore.h"
#include "agenda/ReminderCompletionError.h"
#include "capabilities/CapabilityKind.h"

// How the store's items become agenda entries, and the order of checks when a
// reminder is completed. Pure over their arguments; the store calls block.
namespace tavlo::agenda::AgendaReading {

// Cancelled occurrences, ones the user declined and ones without start or end
// are left out; the rest keep the store's order.
QList<AgendaEntry> eventEntries(const QList<StoreEvent>& events);

// Incomplete tasks due before `dueBefore` (every due task when it is absent),
// in the store's order; tasks without a due date are left out.
QList<AgendaEntry> reminderEntries(const QList<StoreTask>& tasks, const std::optional<QDateTime>& dueBefore);

// The checks in order: the kind, access, the task itself, its list, whether it
// is done already, access again, then the write.
std::optional<ReminderCompletionError> completeReminder(CalendarStore& store, capabilities::CapabilityKind kind,
                                                        const std::function<bool()>& allowed, const QString& id,
                                                        const QDateTime& now);

}  // namespace tavlo::agenda::AgendaReading
