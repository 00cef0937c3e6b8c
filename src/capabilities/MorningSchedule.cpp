#include "capabilities/MorningSchedule.h"

namespace tavlo::capabilities::MorningSchedule {

namespace {
constexpr int noon = 12 * 60;
constexpr int catchUpMinutes = 60;
constexpr int minutesADay = 24 * 60;
}  // namespace

QString day(const QDateTime& date, const QTimeZone& zone) {
    const QDate local = date.toTimeZone(zone).date();
    return QStringLiteral("%1-%2-%3").arg(local.year()).arg(local.month()).arg(local.day());
}

bool due(const QDateTime& now, int minute, const std::optional<QString>& lastDay, const QTimeZone& zone) {
    const QTime time = now.toTimeZone(zone).time();
    const int current = time.hour() * 60 + time.minute();
    const int end = minute + catchUpMinutes < noon ? noon : minute + catchUpMinutes;
    if (current < minute || current >= end) return false;
    return !lastDay || *lastDay != day(now, zone);
}

std::optional<QDateTime> nextDue(const QDateTime& now, qint64 minute, const std::optional<QString>& lastDay,
                                 const QTimeZone& zone) {
    if (minute < 0 || minute >= minutesADay) return std::nullopt;
    const int start = static_cast<int>(minute);
    if (due(now, start, lastDay, zone)) return now;
    const QTime opening(start / 60, start % 60);
    const QDate today = now.toTimeZone(zone).date();
    const QDateTime todays(today, opening, zone);
    // Today's window is still ahead, or it has passed or was already delivered.
    if (now < todays) return todays;
    return QDateTime(today.addDays(1), opening, zone);
}

}  // namespace tavlo::capabilities::MorningSchedule
