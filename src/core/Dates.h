#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// Time points in stored files are seconds since 2001-01-01T00:00:00Z, and time
// points exchanged with the server are strict ISO 8601 internet date-times.
namespace tavlo::core {

inline constexpr qint64 kReferenceDateUnixSeconds = 978307200;  // 2001-01-01T00:00:00Z

// NaN for an invalid date.
double secondsSinceReferenceDate(const QDateTime& date);
// A UTC date to the millisecond; invalid when seconds is not finite or lies
// beyond what a date can hold.
QDateTime dateFromSecondsSinceReferenceDate(double seconds);

enum class FractionalSeconds { Optional, Required, Rejected };

// Reads exactly "YYYY-MM-DDTHH:MM:SS[.f…](Z|±HH:MM)" and returns the time in UTC;
// digits past milliseconds are dropped. Anything else, an impossible date or time
// included, gives nullopt.
std::optional<QDateTime> parseIso8601(const QString& text, FractionalSeconds fraction = FractionalSeconds::Optional);

// "2024-05-01T12:00:00Z": UTC, milliseconds dropped. Empty for an invalid date.
QString formatIso8601(const QDateTime& date);
// "2024-05-01T12:00:00.123Z". Empty for an invalid date.
QString formatIso8601WithFraction(const QDateTime& date);

// The local date with its month abbreviated and the short time, in `locale`: "13 Ara 2026 09:41".
QString abbreviatedDateTime(const QDateTime& date, const QLocale& locale = QLocale());

}  // namespace tavlo::core
