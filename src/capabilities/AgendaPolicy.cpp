#include "capabilities/AgendaPolicy.h"

#include <algorithm>

#include "core/Localization.h"

namespace tavlo::capabilities::AgendaPolicy {

namespace {

QDateTime endOrStart(const AgendaEntry& entry) {
    return entry.end.value_or(entry.start);
}

bool overdueReminder(const AgendaEntry& entry, const QDateTime& now, const Day& today) {
    return entry.allDay ? entry.start < today.start : entry.start < now;
}

}  // namespace

Day dayOf(const QDateTime& now, const QTimeZone& zone) {
    const QDate date = now.toTimeZone(zone).date();
    return {QDateTime(date, QTime(0, 0), zone), QDateTime(date.addDays(1), QTime(0, 0), zone)};
}

QList<AgendaEntry> entries(const QList<AgendaEntry>& items, CapabilityKind kind, const QDateTime& now,
                           const QTimeZone& zone) {
    const Day today = dayOf(now, zone);
    const bool calendar = kind != CapabilityKind::reminders;
    QList<AgendaEntry> kept;
    for (const AgendaEntry& entry : items) {
        if (entry.start >= today.end) continue;
        if (calendar && endOrStart(entry) <= today.start) continue;
        kept << entry;
    }
    std::stable_sort(kept.begin(), kept.end(), [calendar](const AgendaEntry& a, const AgendaEntry& b) {
        if (calendar && a.allDay != b.allDay) return a.allDay;
        if (a.start != b.start) return a.start < b.start;
        return a.id < b.id;
    });
    return kept;
}

QString time(const QDateTime& date, const QTimeZone& zone, const QLocale& locale) {
    return locale.toString(date.toTimeZone(zone), QStringLiteral("HH:mm"));
}

QString detail(const AgendaEntry& entry, CapabilityKind kind, const QDateTime& now, const QTimeZone& zone,
               const QLocale& locale) {
    const QString startTime = time(entry.start, zone, locale);
    if (kind == CapabilityKind::reminders) {
        if (overdueReminder(entry, now, dayOf(now, zone))) {
            return core::localized("Gecikti · %1")
                .arg(locale.toString(entry.start.toTimeZone(zone).date(), QStringLiteral("d MMM")));
        }
        return entry.allDay ? core::localized("Bugün") : core::localized("Bugün · %1").arg(startTime);
    }
    if (entry.allDay) return core::localized("Tüm gün");
    if (entry.end && *entry.end <= now) return core::localized("Bitti · %1").arg(startTime);
    if (entry.start <= now) return core::localized("Şimdi · %1").arg(startTime);
    // Whole minutes, rounded up: an event 30 s away is one minute away.
    const qint64 minutes = (now.msecsTo(entry.start) + 59'999) / 60'000;
    if (minutes > 60) return core::localized("Bugün · %1").arg(startTime);
    return core::localized("%1 dk sonra · %2").arg(QString::number(std::max<qint64>(minutes, 1)), startTime);
}

std::optional<AgendaEntry> nextEvent(const QList<AgendaEntry>& entries, const QDateTime& now) {
    std::optional<AgendaEntry> firstRemaining;
    std::optional<AgendaEntry> earliestTimed;
    for (const AgendaEntry& entry : entries) {
        if (endOrStart(entry) <= now) continue;
        if (!firstRemaining) firstRemaining = entry;
        if (!entry.allDay && (!earliestTimed || entry.start < earliestTimed->start)) earliestTimed = entry;
    }
    return earliestTimed ? earliestTimed : firstRemaining;
}

}  // namespace tavlo::capabilities::AgendaPolicy
