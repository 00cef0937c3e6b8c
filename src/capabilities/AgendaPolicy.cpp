#include "capabilities/AgendaPolicy.h"

#include <algorithm>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"

namespace tavlo::capabilities::AgendaPolicy {

std::optional<Day> dayOf(const QDateTime& now, const QTimeZone& zone) {
    if (!now.isValid() || !zone.isValid()) return std::nullopt;
    const QDate date = now.toTimeZone(zone).date();
    Day day{date.startOfDay(zone), date.addDays(1).startOfDay(zone)};
    if (!day.start.isValid() || !day.end.isValid()) return std::nullopt;
    return day;
}

namespace {

QDateTime endOrStart(const AgendaEntry& entry) {
    return entry.end.value_or(entry.start);
}

QString shortDate(const QDateTime& date, const QTimeZone& zone, const QLocale& locale) {
    return locale.toString(date.toTimeZone(zone), QStringLiteral("d MMM"));
}

}  // namespace

std::optional<AgendaEntry> nextEvent(const QList<AgendaEntry>& entries, const QDateTime& now) {
    const AgendaEntry* firstUpcoming = nullptr;
    const AgendaEntry* earliestTimed = nullptr;
    for (const AgendaEntry& entry : entries) {
        if (endOrStart(entry) <= now) continue;
        if (!firstUpcoming) firstUpcoming = &entry;
        if (!entry.allDay && (!earliestTimed || entry.start < earliestTimed->start)) earliestTimed = &entry;
    }
    if (earliestTimed) return *earliestTimed;
    if (firstUpcoming) return *firstUpcoming;
    return std::nullopt;
}

bool overdue(const AgendaEntry& entry, const QDateTime& now, const QTimeZone& zone) {
    if (!entry.allDay) return entry.start < now;
    const std::optional<Day> today = dayOf(now, zone);
    return today && entry.start < today->start;
}

QList<AgendaEntry> entries(const QList<AgendaEntry>& items, CapabilityKind kind, const QDateTime& now,
                           const QTimeZone& zone) {
    const std::optional<Day> today = dayOf(now, zone);
    if (!today) return {};
    const bool calendar = kind != CapabilityKind::reminders;
    QList<AgendaEntry> kept;
    for (const AgendaEntry& entry : items) {
        if (!(entry.start < today->end)) continue;
        if (calendar && !(endOrStart(entry) > today->start)) continue;
        kept.append(entry);
    }
    std::stable_sort(kept.begin(), kept.end(), [calendar](const AgendaEntry& a, const AgendaEntry& b) {
        if (calendar && a.allDay != b.allDay) return a.allDay;
        if (a.start != b.start) return a.start < b.start;
        return a.id < b.id;
    });
    return kept;
}

QList<AgendaEntry> entries(const QList<AgendaEntry>& items, CapabilityKind kind, const QDateTime& now) {
    return entries(items, kind, now, QTimeZone::systemTimeZone());
}

QString time(const QDateTime& date, const QTimeZone& zone, const QLocale& locale) {
    return locale.toString(date.toTimeZone(zone), QStringLiteral("HH:mm"));
}

QString time(const QDateTime& date) {
    return time(date, QTimeZone::systemTimeZone(), core::ZiboLanguage::locale());
}

QString detail(const AgendaEntry& entry, CapabilityKind kind, const QDateTime& now, const QTimeZone& zone,
               const QLocale& locale) {
    const QString clock = time(entry.start, zone, locale);
    if (kind == CapabilityKind::reminders) {
        if (overdue(entry, now, zone)) return core::localized("Gecikti · ") + shortDate(entry.start, zone, locale);
        if (entry.allDay) return core::localized("Bugün");
        return core::localized("Bugün · ") + clock;
    }
    if (entry.allDay) return core::localized("Tüm gün");
    if (entry.end && *entry.end <= now) return core::localized("Bitti · ") + clock;
    if (entry.start <= now) return core::localized("Şimdi · ") + clock;
    const qint64 milliseconds = now.msecsTo(entry.start);
    const qint64 minutes = (milliseconds + 59'999) / 60'000;  // rounded up
    if (minutes > 60) return core::localized("Bugün · ") + clock;
    return QString::number(std::max<qint64>(minutes, 1)) + core::localized(" dk sonra · ") + clock;
}

QString detail(const AgendaEntry& entry, CapabilityKind kind, const QDateTime& now) {
    return detail(entry, kind, now, QTimeZone::systemTimeZone(), core::ZiboLanguage::locale());
}

}  // namespace tavlo::capabilities::AgendaPolicy
