#include "core/Dates.h"

#include <cmath>

namespace tavlo::core {
namespace {

constexpr qint64 kReferenceDateUnixMilliseconds = kReferenceDateUnixSeconds * 1000;
// Whole milliseconds a double still holds exactly (2^53); also far inside QDateTime's range.
constexpr double kLargestExactMilliseconds = 9007199254740992.0;

// Reads `count` ASCII digits at `position`, advancing it; nullopt on anything else.
std::optional<int> readDigits(const QString& text, qsizetype& position, int count) {
    if (position + count > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[position + i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    position += count;
    return value;
}

bool readLiteral(const QString& text, qsizetype& position, char16_t expected) {
    if (position >= text.size() || text[position].unicode() != expected) return false;
    ++position;
    return true;
}

bool isDigitAt(const QString& text, qsizetype position) {
    return position < text.size() && text[position].unicode() >= u'0' && text[position].unicode() <= u'9';
}

// Milliseconds of a fraction that follows the decimal point; at least one digit.
std::optional<int> readFractionMilliseconds(const QString& text, qsizetype& position) {
    int milliseconds = 0;
    int digits = 0;
    while (isDigitAt(text, position)) {
        if (digits < 3) milliseconds = milliseconds * 10 + (text[position].unicode() - u'0');
        ++digits;
        ++position;
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 3; ++i) milliseconds *= 10;
    return milliseconds;
}

// Offset east of UTC in seconds, from "Z" or "±HH:MM".
std::optional<int> readZone(const QString& text, qsizetype& position) {
    if (readLiteral(text, position, u'Z')) return 0;
    int sign = 0;
    if (readLiteral(text, position, u'+')) {
        sign = 1;
    } else if (readLiteral(text, position, u'-')) {
        sign = -1;
    } else {
        return std::nullopt;
    }
    const auto hours = readDigits(text, position, 2);
    if (!hours || !readLiteral(text, position, u':')) return std::nullopt;
    const auto minutes = readDigits(text, position, 2);
    if (!minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

QString formatUtc(const QDateTime& date, bool withFraction) {
    if (!date.isValid()) return {};
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", day.year(), day.month(), day.day(), time.hour(),
                                     time.minute(), time.second());
    if (withFraction) text += QString::asprintf(".%03d", time.msec());
    text += QLatin1Char('Z');
    return text;
}

}  // namespace

double secondsSinceReferenceDate(const QDateTime& date) {
    if (!date.isValid()) return std::nan("");
    return double(date.toMSecsSinceEpoch() - kReferenceDateUnixMilliseconds) / 1000.0;
}

QDateTime dateFromSecondsSinceReferenceDate(double seconds) {
    const double milliseconds = std::round(seconds * 1000.0);
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > kLargestExactMilliseconds) return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds) + kReferenceDateUnixMilliseconds, Qt::UTC);
}

std::optional<QDateTime> parseIso8601(const QString& text, FractionalSeconds fraction) {
    qsizetype position = 0;
    const auto year = readDigits(text, position, 4);
    if (!year || !readLiteral(text, position, u'-')) return std::nullopt;
    const auto month = readDigits(text, position, 2);
    if (!month || !readLiteral(text, position, u'-')) return std::nullopt;
    const auto day = readDigits(text, position, 2);
    if (!day || !readLiteral(text, position, u'T')) return std::nullopt;
    const auto hour = readDigits(text, position, 2);
    if (!hour || !readLiteral(text, position, u':')) return std::nullopt;
    const auto minute = readDigits(text, position, 2);
    if (!minute || !readLiteral(text, position, u':')) return std::nullopt;
    const auto second = readDigits(text, position, 2);
    if (!second) return std::nullopt;

    int milliseconds = 0;
    if (readLiteral(text, position, u'.')) {
        if (fraction == FractionalSeconds::Rejected) return std::nullopt;
        const auto read = readFractionMilliseconds(text, position);
        if (!read) return std::nullopt;
        milliseconds = *read;
    } else if (fraction == FractionalSeconds::Required) {
        return std::nullopt;
    }

    const auto offsetSeconds = readZone(text, position);
    if (!offsetSeconds || position != text.size()) return std::nullopt;

    // QDate and QTime reject month 13, February 30, hour 24, second 60 and so on.
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, milliseconds);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC).addSecs(-*offsetSeconds);
}

QString formatIso8601(const QDateTime& date) {
    return formatUtc(date, false);
}

QString formatIso8601WithFraction(const QDateTime& date) {
    return formatUtc(date, true);
}

QString abbreviatedDateTime(const QDateTime& date, const QLocale& locale) {
    const QDateTime local = date.toLocalTime();
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

}  // namespace tavlo::core
