#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <optional>

#include "agenda/AgendaEntry.h"

namespace tavlo::agenda::test {

// Istanbul keeps +03:00 all year, so wall-clock times in the tables are plain.
inline const QTimeZone& istanbul() {
    static const QTimeZone zone("Europe/Istanbul");
    return zone;
}

inline QLocale turkish() {
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

// A moment of 14 March 2025 (or `day` days later) at hh:mm in Istanbul.
inline QDateTime at(int hour, int minute = 0, int day = 0, int second = 0) {
    return QDateTime(QDate(2025, 3, 14).addDays(day), QTime(hour, minute, second), istanbul()).toUTC();
}

inline AgendaEntry event(const QString& id, const QDateTime& start, const QDateTime& end, bool allDay = false) {
    return AgendaEntry{id, id, start, end, allDay, QStringLiteral("Ev"), false};
}

inline AgendaEntry reminder(const QString& id, const QDateTime& due, bool allDay = false) {
    return AgendaEntry{id, id, due, std::nullopt, allDay, QStringLiteral("Liste"), true};
}

}  // namespace tavlo::agenda::test
