#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace tavlo::capabilities {

// One calendar event or reminder of the day, a snapshot of what the calendar
// store held when it was read.
struct AgendaEntry {
    // An event: its store identifier, ":" and its start (see eventEntryId); every
    // occurrence of a repeating event has its own. A reminder: its store identifier.
    QString id{};
    QString title{};
    // An event's start; a reminder's due moment.
    QDateTime start{};
    // Always present for an event, never for a reminder.
    std::optional<QDateTime> end{};
    bool allDay = false;
    // The calendar's or the reminder list's title.
    QString source{};
    // A reminder in a list that accepts changes; never an event.
    bool canComplete = false;

    friend bool operator==(const AgendaEntry&, const AgendaEntry&) = default;
};

}  // namespace tavlo::capabilities
