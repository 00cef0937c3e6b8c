#include "core/Dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo::core {
namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

TEST(DatesTest, ReferenceDateSecondsConvertBothWays) {
    const struct {
        QDateTime date;
        double seconds;
    } cases[] = {
        {utc(2001, 1, 1, 0, 0, 0), 0.0},
        {utc(2024, 5, 1, 12, 0, 0), 736257600.0},
        {utc(2024, 5, 1, 12, 0, 0, 123), 736257600.123},
        {utc(1999, 12, 31, 23, 59, 59), -31622401.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(c.date), c.seconds)
            << c.date.toString(Qt::ISODateWithMs).toStdString();
        const QDateTime back = dateFromSecondsSinceReferenceDate(c.seconds);
        EXPECT_EQ(back, c.date);
        EXPECT_EQ(back.timeSpec(), Qt::UTC);
    }
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(kReferenceDateUnixSeconds, Qt::UTC), utc(2001, 1, 1, 0, 0, 0));
}

TEST(DatesTest, ReferenceDateSecondsRejectWhatNoDateHolds) {
    EXPECT_TRUE(std::isnan(secondsSinceReferenceDate(QDateTime())));
    EXPECT_FALSE(dateFromSecondsSinceReferenceDate(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(dateFromSecondsSinceReferenceDate(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(dateFromSecondsSinceReferenceDate(1e300).isValid());
}

TEST(DatesTest, ParseAcceptsInternetDateTimes) {
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2024-05-01T12:00:00Z", utc(2024, 5, 1, 12, 0, 0)},
        {"2024-05-01T12:00:00.123Z", utc(2024, 5, 1, 12, 0, 0, 123)},
        {"2024-05-01T12:00:00.5Z", utc(2024, 5, 1, 12, 0, 0, 500)},
        {"2024-05-01T12:00:00.123999Z", utc(2024, 5, 1, 12, 0, 0, 123)},
        {"2024-05-01T14:30:00+02:30", utc(2024, 5, 1, 12, 0, 0)},
        {"2024-05-01T23:00:00.250-01:00", utc(2024, 5, 2, 0, 0, 0, 250)},
        {"2024-05-01T12:00:00+00:00", utc(2024, 5, 1, 12, 0, 0)},
        {"2024-02-29T00:00:00Z", utc(2024, 2, 29, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIso8601(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << c.text;
    }
}

TEST(DatesTest, ParseRejectsEverythingElse) {
    const char16_t* cases[] = {
        u"",
        u"2024-05-01",
        u"2024-05-01T12:00Z",
        u"2024-05-01 12:00:00Z",
        u"2024-05-01T12:00:00",
        u" 2024-05-01T12:00:00Z",
        u"2024-05-01T12:00:00Z ",
        u"2024-05-01t12:00:00z",
        u"2024-5-01T12:00:00Z",
        u"2024-13-01T12:00:00Z",
        u"2024-00-10T12:00:00Z",
        u"2023-02-29T00:00:00Z",
        u"2024-04-31T00:00:00Z",
        u"2024-05-01T24:00:00Z",
        u"2024-05-01T12:60:00Z",
        u"2024-05-01T12:00:60Z",
        u"2024-05-01T12:00:00.Z",
        u"2024-05-01T12:00:00,5Z",
        u"2024-05-01T12:00:00+0200",
        u"2024-05-01T12:00:00+02",
        u"2024-05-01T12:00:00+24:00",
        u"2024-05-01T12:00:00+02:60",
        u"2024-05-01T12:00:00ZZ",
        u"٢٠٢٤-05-01T12:00:00Z",
    };
    for (const char16_t* text : cases) {
        EXPECT_FALSE(parseIso8601(QString::fromUtf16(text)).has_value()) << QString::fromUtf16(text).toStdString();
    }
}

TEST(DatesTest, ParseCanRequireOrRejectAFraction) {
    const QString whole = QStringLiteral("2024-05-01T12:00:00Z");
    const QString fractional = QStringLiteral("2024-05-01T12:00:00.123Z");
    EXPECT_FALSE(parseIso8601(whole, FractionalSeconds::Required).has_value());
    EXPECT_TRUE(parseIso8601(fractional, FractionalSeconds::Required).has_value());
    EXPECT_TRUE(parseIso8601(whole, FractionalSeconds::Rejected).has_value());
    EXPECT_FALSE(parseIso8601(fractional, FractionalSeconds::Rejected).has_value());
}

TEST(DatesTest, FormatWritesUtc) {
    const QDateTime withMilliseconds = utc(2024, 5, 1, 12, 0, 0, 123);
    EXPECT_EQ(formatIso8601(withMilliseconds), QStringLiteral("2024-05-01T12:00:00Z"));
    EXPECT_EQ(formatIso8601WithFraction(withMilliseconds), QStringLiteral("2024-05-01T12:00:00.123Z"));
    EXPECT_EQ(formatIso8601WithFraction(utc(2001, 1, 1, 0, 0, 0)), QStringLiteral("2001-01-01T00:00:00.000Z"));

    const QDateTime istanbul(QDate(2024, 5, 1), QTime(15, 0, 7), Qt::OffsetFromUTC, 3 * 3600);
    EXPECT_EQ(formatIso8601(istanbul), QStringLiteral("2024-05-01T12:00:07Z"));

    EXPECT_EQ(formatIso8601(QDateTime()), QString());
    EXPECT_EQ(formatIso8601WithFraction(QDateTime()), QString());

    EXPECT_EQ(parseIso8601(formatIso8601WithFraction(withMilliseconds)), withMilliseconds);
}

}  // namespace
}  // namespace tavlo::core
