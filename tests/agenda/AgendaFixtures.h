#pragma once

#include <QDateTime>
#include <QTimeZone>

#include "agenda/AgendaEntry.h"
#include "capabilities/AgendaFixtures.h"

namespace tavlo::agenda::test {

// Istanbul keeps +03:00 all year, so wall-clock times in the tables are plain.
using capabilities::test::istanbul;
using capabilities::test::reminder;
using capabilities::test::turkish;

// A moment of 14 March 2025 (or `day` days later) at hh:mm in Istanbul.
inline QDateTime at(int hour, int minute = 0, int day = 0, int second = 0) {
    return QDateTime(QDate(2025, 3, 14).addDays(day), QTime(hour, minute, second), istanbul).toUTC();
}

inline AgendaEntry event(const QString& id, const QDateTime& start, const QDateTime& end, bool allDay = false) {
    return AgendaEntry{id, id, start, end, allDay, QStringLiteral("Ev"), false};
}

}  // namespace tavlo::agenda::test
