#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QTimeZone>
#include <optional>

#include "capabilities/AgendaSource.h"
#include "core/ZiboLanguage.h"

namespace tavlo::capabilities {

// Which entries count as today, their order and their one-line status. Pure:
// the time zone gives the day, the locale the month names.
namespace AgendaPolicy {

// The day of `now` in `zone`: from its first instant up to the next day's.
struct Day {
    QDateTime start;
    QDateTime end;
};
Day dayOf(const QDateTime& now, const QTimeZone& zone);

// Reminders due before the end of today (overdue ones stay); events that
// overlap today. Calendar all-day entries first, then by start, then by id.
QList<AgendaEntry> entries(const QList<AgendaEntry>& items, CapabilityKind kind, const QDateTime& now,
                           const QTimeZone& zone = QTimeZone::systemTimeZone());

// "HH:mm" in `zone`.
QString time(const QDateTime& date, const QTimeZone& zone = QTimeZone::systemTimeZone(),
             const QLocale& locale = core::ZiboLanguage::locale());

// "Şimdi · 09:30", "5 dk sonra · 10:00", "Gecikti · 3 Mar", ...
QString detail(const AgendaEntry& entry, CapabilityKind kind, const QDateTime& now,
               const QTimeZone& zone = QTimeZone::systemTimeZone(),
               const QLocale& locale = core::ZiboLanguage::locale());

// Of the entries still running or ahead, the timed one starting first, else the
// first remaining (all-day) one.
std::optional<AgendaEntry> nextEvent(const QList<AgendaEntry>& entries, const QDateTime& now);

}  // namespace AgendaPolicy

}  // namespace tavlo::capabilities
