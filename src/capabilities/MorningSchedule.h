#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace tavlo::capabilities::MorningSchedule {

// The day stamp "2026-3-5" of `date` in `zone`, without leading zeros.
QString day(const QDateTime& date, const QTimeZone& zone);

// Whether the summary is due: from `minute` (minutes after midnight) until
// noon, or for one hour when that window would end after noon, and not
// delivered yet on this day.
bool due(const QDateTime& now, int minute, const std::optional<QString>& lastDay, const QTimeZone& zone);

}  // namespace tavlo::capabilities::MorningSchedule
