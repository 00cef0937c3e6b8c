#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "capabilities/AgendaEntry.h"
#include "capabilities/CapabilityKind.h"

// The rules over today's entries: which belong to today and in which order,
// which event comes next, whether a reminder is late, and the short texts under
// a title. Every rule is pure; "today" is the day of `now` in `zone`, and the
// overloads without a zone use the system's time zone and the language's locale.
namespace tavlo::capabilities::AgendaPolicy {

// The day that holds `now` in `zone`, from its first instant up to the next
// day's; nothing when either bound cannot be formed.
struct Day {
    QDateTime start;
    QDateTime end;
};
std::optional<Day> dayOf(const QDateTime& now, const QTimeZone& zone);

// The entry to announce as the next one: the timed entry still running or ahead
// with the earliest start (the first of a tie), else the first such all-day entry.
std::optional<AgendaEntry> nextEvent(const QList<AgendaEntry>& entries, const QDateTime& now);

// A timed reminder is overdue once its due moment has passed; an all-day one
// once its day lies before today.
bool overdue(const AgendaEntry& entry, const QDateTime& now, const QTimeZone& zone);

// Today's entries of `kind`, in display order. Reminders due before the end of
// today (earlier overdue ones included); events that overlap today. Sorted
// stably: all-day events first, then by start, then by id.
QList<AgendaEntry> entries(const QList<AgendaEntry>& items, CapabilityKind kind, const QDateTime& now,
                           const QTimeZone& zone);
QList<AgendaEntry> entries(const QList<AgendaEntry>& items, CapabilityKind kind, const QDateTime& now);

// The clock time as "HH:mm".
QString time(const QDateTime& date, const QTimeZone& zone, const QLocale& locale);
QString time(const QDateTime& date);

// The one-line status under an entry's title ("Gecikti · 14 Mar", "5 dk sonra · 14:05", …).
QString detail(const AgendaEntry& entry, CapabilityKind kind, const QDateTime& now, const QTimeZone& zone,
               const QLocale& locale);
QString detail(const AgendaEntry& entry, CapabilityKind kind, const QDateTime& now);

}  // namespace tavlo::capabilities::AgendaPolicy
