#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "capabilities/CapabilityKind.h"

namespace tavlo::agenda {

// One occurrence of an event as the store holds it; a repeating event gives one per occurrence.
struct StoreEvent {
    QString itemId;
    QString title;
    // Invalid when the store item has none.
    QDateTime start;
    QDateTime end;
    bool allDay = false;
    QString calendarTitle;
    bool cancelled = false;
    // The user is an attendee who declined.
    bool declinedByUser = false;
};

// One task (reminder) of a task list.
struct StoreTask {
    QString itemId;
    QString title;
    // Invalid when the task has no due date.
    QDateTime due;
    // The due value is a date without a time of day.
    bool dueIsDate = false;
    QString listTitle;
    bool listWritable = false;
    bool completed = false;
};

// A calendar or task list.
struct StoreCalendar {
    QString id;
    QString title;
    // The account that holds it; empty when it belongs to none.
    QString accountTitle;
    bool writable = false;
    bool isDefault = false;
};

// The user's calendars and task lists. Every call may block on the store, so
// each instance lives on one worker thread and is only called there.
class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // Whether the store answers at all.
    virtual bool reachable() = 0;
    // The event occurrences that overlap [from, to) in every calendar; nothing when the store cannot be read.
    virtual std::optional<QList<StoreEvent>> events(const QDateTime& from, const QDateTime& to) = 0;
    // Every incomplete task of every task list; nothing when the store cannot be read.
    virtual std::optional<QList<StoreTask>> incompleteTasks() = 0;
    // The enabled calendars (events) or task lists (reminders), in the store's order.
    virtual QList<StoreCalendar> calendars(capabilities::CapabilityEntity entity) = 0;
    // An error text, or nothing once the item is stored.
    virtual std::optional<QString> createEvent(const QString& calendarId, const QString& title, const QDateTime& start,
                                               const QDateTime& end, const QTimeZone& zone) = 0;
    // A task due at `due` (to the minute, in `zone`) with one alarm at that moment.
    virtual std::optional<QString> createReminder(const QString& calendarId, const QString& title, const QDateTime& due,
                                                  const QTimeZone& zone) = 0;
    // The task with this identifier in any task list, completed or not.
    virtual std::optional<StoreTask> task(const QString& itemId) = 0;
    // Marks the task completed at `now`; false when the store refused.
    virtual bool completeTask(const QString& itemId, const QDateTime& now) = 0;
};

}  // namespace tavlo::agenda
