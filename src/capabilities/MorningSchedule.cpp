#include "capabilities/MorningSchedule.h"

namespace tavlo::capabilities::MorningSchedule {

namespace {
constexpr int noon = 12 * 60;
constexpr int catchUpMinutes = 60;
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

}  // namespace tavlo::capabilities::MorningSchedule
