#include "vude/FocusDailyTotals.h"

#include <QSet>
#include <cmath>

namespace tavlo::vude::focusDaily {
namespace {

constexpr int kDaysKept = 14;
constexpr qint64 kDaySeconds = 86'400;

bool isWholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::trunc(number) == number;
}

}  // namespace

QString dayKey(const QDateTime& instant) {
    const QDate date = instant.toLocalTime().date();
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QJsonObject read(const QJsonValue& stored) {
    const QJsonObject totals = stored.toObject();
    for (auto entry = totals.begin(); entry != totals.end(); ++entry) {
        if (!isWholeNumber(entry.value())) return {};
    }
    return totals;
}

QJsonObject added(QJsonObject totals, const QDateTime& now, qint64 seconds) {
    const QString today = dayKey(now);
    totals.insert(today, totals.value(today).toInteger() + seconds);
    QSet<QString> kept;
    for (int day = 0; day < kDaysKept; ++day) kept.insert(dayKey(now.addSecs(-day * kDaySeconds)));
    for (auto entry = totals.begin(); entry != totals.end();) {
        entry = kept.contains(entry.key()) ? entry + 1 : totals.erase(entry);
    }
    return totals;
}

int minutesOn(const QJsonObject& totals, const QDateTime& now) {
    return int(totals.value(dayKey(now)).toInteger() / 60);
}

}  // namespace tavlo::vude::focusDaily
