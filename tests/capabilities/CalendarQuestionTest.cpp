#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "capabilities/MokuCalendarQuestion.h"

using namespace tavlo::capabilities;
using namespace tavlo::capabilities::test;

namespace {

// Thursday 5 March 2026, 10:00 in Istanbul.
const QDateTime thursday = at(2026, 3, 5, 10);

std::optional<MokuCalendarQuestion> ask(const QString& target, const QDateTime& now = thursday,
                                        const QTimeZone& zone = istanbul) {
    return MokuCalendarQuestion::create(target, now, zone, turkish);
}

TEST(CalendarQuestionTest, TargetsAndTheirPeriods) {
    struct Case {
        const char* target;
        QDateTime start;
        QDateTime end;
        const char* title;
    };
    const std::vector<Case> cases{
        {"today", at(2026, 3, 5), at(2026, 3, 6), "Bugün (5 Mar)"},
        {"tomorrow", at(2026, 3, 6), at(2026, 3, 7), "Yarın (6 Mar)"},
        {"this_week", at(2026, 3, 2), at(2026, 3, 9), "Bu hafta (2 Mar – 8 Mar)"},
        {"next_week", at(2026, 3, 9), at(2026, 3, 16), "Gelecek hafta (9 Mar – 15 Mar)"},
        {"2026-02-02", at(2026, 2, 2), at(2026, 2, 3), "2 Şubat 2026"},
        {"2027-03-06", at(2027, 3, 6), at(2027, 3, 7), "6 Mart 2027"},
    };
    for (const Case& c : cases) {
        const auto question = ask(c.target);
        ASSERT_TRUE(question) << c.target;
        EXPECT_EQ(question->start(), c.start) << c.target;
        EXPECT_EQ(question->end(), c.end) << c.target;
        EXPECT_EQ(question->title(), QString::fromUtf8(c.title)) << c.target;
        EXPECT_EQ(question->dates().size(), QString(c.target).endsWith("week") ? 7 : 1) << c.target;
    }
}

TEST(CalendarQuestionTest, RefusedTargets) {
    for (const char* target : {"Today", " today", "today ", "this week", "", "2026-3-05", "2026-03-5", "26-03-05",
                               "2026-13-01", "2026-02-29", "2026-02-01", "2027-03-07", "2026-0a-05", "2026-03-05-"}) {
        EXPECT_FALSE(ask(target)) << target;
    }
    EXPECT_TRUE(ask("2028-02-29", at(2028, 2, 1)));
}

TEST(CalendarQuestionTest, OnASundayTheWeekStartsTheMondayBefore) {
    const auto thisWeek = ask("this_week", at(2026, 3, 8, 22));
    ASSERT_TRUE(thisWeek);
    EXPECT_EQ(thisWeek->start(), at(2026, 3, 2));
    EXPECT_EQ(thisWeek->end(), at(2026, 3, 9));
    EXPECT_EQ(ask("next_week", at(2026, 3, 8, 22))->start(), at(2026, 3, 9));
}

TEST(CalendarQuestionTest, ADaylightSavingDayIsStillOneDay) {
    const QTimeZone berlin("Europe/Berlin");
    const auto question = ask("today", QDateTime(QDate(2026, 3, 29), QTime(12, 0), berlin), berlin);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->start().secsTo(question->end()), 23 * 3600);
    const auto week = ask("this_week", QDateTime(QDate(2026, 3, 29), QTime(12, 0), berlin), berlin);
    const QList<QDateTime> days = week->dates();
    ASSERT_EQ(days.size(), 7);
    for (const QDateTime& day : days) EXPECT_EQ(day.toTimeZone(berlin).time(), QTime(0, 0));
    EXPECT_EQ(days.last().toTimeZone(berlin).date(), QDate(2026, 3, 29));
}

TEST(CalendarQuestionTest, ADayWhoseMidnightDoesNotExistStartsAtItsFirstInstant) {
    // Both zones skip from 00:00 to 01:00 on that day.
    const struct {
        const char* zone;
        QDate day;
    } cases[] = {{"America/Santiago", QDate(2026, 9, 6)}, {"America/Havana", QDate(2026, 3, 8)}};
    for (const auto& c : cases) {
        const QTimeZone zone(c.zone);
        const QDateTime noon(c.day, QTime(12, 0), zone);
        const auto today = ask("today", noon, zone);
        ASSERT_TRUE(today) << c.zone;
        EXPECT_EQ(today->start().toTimeZone(zone), QDateTime(c.day, QTime(1, 0), zone)) << c.zone;
        EXPECT_EQ(today->start().secsTo(today->end()), 23 * 3600) << c.zone;
        const auto week = ask("this_week", noon, zone);
        ASSERT_TRUE(week) << c.zone;
        const QList<QDateTime> days = week->dates();
        ASSERT_EQ(days.size(), 7) << c.zone;
        EXPECT_EQ(days.last().toTimeZone(zone).date(), c.day) << c.zone;  // both days are Sundays
    }
}

TEST(CalendarQuestionTest, DayAnswerListsEachEntryOnceWithoutDayPrefix) {
    const auto today = ask("today");
    const QList<AgendaEntry> entries{
        timed("m", at(2026, 3, 5, 14), at(2026, 3, 5, 15), "Toplantı"),
        timed("o", at(2026, 3, 4, 23), at(2026, 3, 5, 1), "Gece nöbeti"),
        allDay("d", QDate(2026, 3, 5), "Doğum günü"),
        timed("ended", at(2026, 3, 4, 20), at(2026, 3, 5), "Dün biten"),
        timed("m", at(2026, 3, 5, 14), at(2026, 3, 5, 15), "Toplantı"),
    };
    EXPECT_EQ(today->answer(entries), QStringLiteral("Bugün (5 Mar): 3 etkinlik\n"
                                                     "• Tüm gün — Doğum günü\n"
                                                     "• Devam ediyor · 4 Mar 23:00 — Gece nöbeti\n"
                                                     "• 14:00 — Toplantı"));
    EXPECT_EQ(today->answer({}), QStringLiteral("Bugün (5 Mar) takviminde etkinlik görünmüyor."));
}

TEST(CalendarQuestionTest, WeekAnswerPutsTheDayBeforeEachLine) {
    const auto week = ask("this_week");
    const QList<AgendaEntry> entries{
        timed("w", at(2026, 3, 4, 9), std::nullopt, "Çarşamba"),
        timed("s", at(2026, 2, 28, 9), at(2026, 3, 2, 12), "Seyahat"),
    };
    EXPECT_EQ(week->answer(entries), QStringLiteral("Bu hafta (2 Mar – 8 Mar): 2 etkinlik\n"
                                                    "• 2 Mar Pzt · Devam ediyor · 28 Şub 09:00 — Seyahat\n"
                                                    "• 4 Mar Çar · 09:00 — Çarşamba"));
}

TEST(CalendarQuestionTest, LongListsAndTitlesAreCut) {
    QList<AgendaEntry> entries;
    for (int i = 0; i < 12; ++i) entries << timed(QString::number(i + 10), at(2026, 3, 5, 8 + i));
    entries[0].title = QString(120, QLatin1Char('x'));
    const QStringList lines = ask("today")->answer(entries).split('\n');
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Bugün (5 Mar): 12 etkinlik"));
    EXPECT_EQ(lines[1], QStringLiteral("• 08:00 — ") + QString(90, QLatin1Char('x')));
    EXPECT_EQ(lines[11], QStringLiteral("+2 etkinlik daha. Tam listeyi Takvim uygulamasında görebilirsin."));
}

}  // namespace
