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

// When the summary is next due: `now` while it is due, otherwise the start of
// the next window not yet delivered; nothing for a minute outside the day.
std::optional<QDateTime> nextDue(const QDateTime& now, qint64 minute, const std::optional<QString>& lastDay,
                                 const QTimeZone& zone);

}  // namespace tavlo::capabilities::MorningSchedule
