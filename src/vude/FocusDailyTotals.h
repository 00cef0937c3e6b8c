#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The focused seconds of each day, kept for the last 14 days.
namespace tavlo::vude::focusDaily {

// The local date of an instant, as "yyyy-MM-dd".
QString dayKey(const QDateTime& instant);

// The stored dictionary; one holding anything but whole numbers counts as empty.
QJsonObject read(const QJsonValue& stored);

// Adds the seconds to the day of `now` and keeps only the 14 days from `now` back 13 days.
QJsonObject added(QJsonObject totals, const QDateTime& now, qint64 seconds);

// The whole minutes stored for the day of `now`.
int minutesOn(const QJsonObject& totals, const QDateTime& now);

}  // namespace tavlo::vude::focusDaily
