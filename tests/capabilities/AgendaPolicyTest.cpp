#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "capabilities/AgendaPolicy.h"

using namespace tavlo::capabilities;
using namespace tavlo::capabilities::test;

namespace {

QStringList ids(const QList<AgendaEntry>& entries) {
    QStringList list;
    for (const AgendaEntry& entry : entries) list << entry.id;
    return list;
}

TEST(AgendaPolicyTest, TodaysEntriesAndTheirOrder) {
    const QList<AgendaEntry> mixed{timed("late", at(2026, 3, 5, 8), at(2026, 3, 5, 9)),
                                   timed("b", at(2026, 3, 5, 14)),
                                   timed("a", at(2026, 3, 5, 14)),
                                   timed("overnight", at(2026, 3, 4, 23), at(2026, 3, 5, 1)),
                                   timed("endedAtMidnight", at(2026, 3, 4, 22), at(2026, 3, 5)),
                                   timed("tomorrow", at(2026, 3, 6)),
                                   allDay("day", QDate(2026, 3, 5)),
                                   timed("overdue", at(2026, 3, 2, 9))};
    const struct {
        const char* name;
        QList<AgendaEntry> items;
        CapabilityKind kind;
        QDateTime now;
        QStringList expected;
    } cases[] = {
        {"events overlapping today, all-day first, then by start, then by id",
         mixed,
         CapabilityKind::calendar,
         at(2026, 3, 5, 10),
         {"day", "overnight", "late", "a", "b"}},
        {"the same items as reminders: everything due before tomorrow, overdue ones included",
         mixed,
         CapabilityKind::reminders,
         at(2026, 3, 5, 10),
         {"overdue", "endedAtMidnight", "overnight", "day", "late", "a", "b"}},
        {"events that end at the day's start are gone, those starting at the next day's are not yet there",
         {timed("b-same", at(2025, 3, 14, 10), at(2025, 3, 14, 11)),
          timed("over-midnight", at(2025, 3, 13, 23), at(2025, 3, 14, 1)),
          timed("ends-at-day-start", at(2025, 3, 13, 23), at(2025, 3, 14)),
          timed("tomorrow", at(2025, 3, 15), at(2025, 3, 15, 1)),
          timed("a-same", at(2025, 3, 14, 10), at(2025, 3, 14, 10, 30)), allDay("all-day", QDate(2025, 3, 14)),
          timed("morning", at(2025, 3, 14, 8), at(2025, 3, 14, 9)),
          timed("finished", at(2025, 3, 14, 6), at(2025, 3, 14, 7))},
         CapabilityKind::calendar,
         at(2025, 3, 14, 12),
         {"all-day", "over-midnight", "finished", "morning", "a-same", "b-same"}},
        {"reminders keep overdue ones, drop later days and do not put all-day ones first",
         {reminder("later-today", at(2025, 3, 14, 18)), reminder("tomorrow", at(2025, 3, 15), true),
          reminder("three-days-ago", at(2025, 3, 11, 9)), reminder("today-all-day", at(2025, 3, 14), true)},
         CapabilityKind::reminders,
         at(2025, 3, 14, 12),
         {"three-days-ago", "today-all-day", "later-today"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(AgendaPolicy::entries(c.items, c.kind, c.now, istanbul)), c.expected) << c.name;
    }
}

TEST(AgendaPolicyTest, DetailTexts) {
    const QDateTime thursday = at(2026, 3, 5, 10);
    const QDateTime friday = at(2025, 3, 14, 12);
    const struct {
        AgendaEntry entry;
        CapabilityKind kind;
        QDateTime now;
        const char* detail;
    } cases[] = {
        {timed("r", at(2026, 3, 2, 9)), CapabilityKind::reminders, thursday, "Gecikti · 2 Mar"},
        {allDay("r", QDate(2026, 3, 4)), CapabilityKind::reminders, thursday, "Gecikti · 4 Mar"},
        {allDay("r", QDate(2026, 3, 5)), CapabilityKind::reminders, thursday, "Bugün"},
        {timed("r", at(2026, 3, 5, 17)), CapabilityKind::reminders, thursday, "Bugün · 17:00"},
        {allDay("e", QDate(2026, 3, 5)), CapabilityKind::calendar, thursday, "Tüm gün"},
        {timed("e", at(2026, 3, 5, 8), at(2026, 3, 5, 10)), CapabilityKind::calendar, thursday, "Bitti · 08:00"},
        {timed("e", at(2026, 3, 5, 10), at(2026, 3, 5, 11)), CapabilityKind::calendar, thursday, "Şimdi · 10:00"},
        {timed("e", at(2026, 3, 5, 10, 0, 30)), CapabilityKind::calendar, thursday, "1 dk sonra · 10:00"},
        {timed("e", at(2026, 3, 5, 11)), CapabilityKind::calendar, thursday, "60 dk sonra · 11:00"},
        {timed("e", at(2026, 3, 5, 11, 1)), CapabilityKind::calendar, thursday, "Bugün · 11:01"},
        {reminder("r", at(2025, 3, 11, 9)), CapabilityKind::reminders, friday, "Gecikti · 11 Mar"},
        {reminder("r", at(2025, 3, 13), true), CapabilityKind::reminders, friday, "Gecikti · 13 Mar"},
        {reminder("r", at(2025, 3, 14), true), CapabilityKind::reminders, at(2025, 3, 14, 23, 59), "Bugün"},
        {reminder("r", at(2025, 3, 14, 18, 5)), CapabilityKind::reminders, friday, "Bugün · 18:05"},
        {allDay("e", QDate(2025, 3, 14)), CapabilityKind::calendar, friday, "Tüm gün"},
        {timed("e", at(2025, 3, 14, 9), at(2025, 3, 14, 10)), CapabilityKind::calendar, friday, "Bitti · 09:00"},
        {timed("e", at(2025, 3, 14, 9), at(2025, 3, 14, 12)), CapabilityKind::calendar, friday, "Bitti · 09:00"},
        {timed("e", at(2025, 3, 14, 11), at(2025, 3, 14, 13)), CapabilityKind::calendar, friday, "Şimdi · 11:00"},
        {timed("e", at(2025, 3, 14, 12, 0, 30), at(2025, 3, 14, 13)), CapabilityKind::calendar, friday,
         "1 dk sonra · 12:00"},
        {timed("e", at(2025, 3, 14, 12, 5), at(2025, 3, 14, 13)), CapabilityKind::calendar, friday,
         "5 dk sonra · 12:05"},
        {timed("e", at(2025, 3, 14, 13), at(2025, 3, 14, 14)), CapabilityKind::calendar, friday, "60 dk sonra · 13:00"},
        {timed("e", at(2025, 3, 14, 13, 1), at(2025, 3, 14, 14)), CapabilityKind::calendar, friday, "Bugün · 13:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgendaPolicy::detail(c.entry, c.kind, c.now, istanbul, turkish), QString::fromUtf8(c.detail))
            << c.detail;
    }
}

TEST(AgendaPolicyTest, NextEventPrefersTheEarliestTimedOneStillRunningOrAhead) {
    const AgendaEntry day = allDay("day", QDate(2026, 3, 5));
    const AgendaEntry over = timed("over", at(2026, 3, 5, 8));
    const AgendaEntry later = timed("later", at(2026, 3, 5, 15));
    const AgendaEntry running = timed("running", at(2026, 3, 5, 9), at(2026, 3, 5, 11));
    const AgendaEntry meeting = timed("meeting", at(2026, 3, 5, 14), at(2026, 3, 5, 15));
    const AgendaEntry b = timed("B", at(2026, 3, 5, 16), at(2026, 3, 5, 17));
    const AgendaEntry a = timed("A", at(2026, 3, 5, 16), at(2026, 3, 5, 16, 30));
    const AgendaEntry tomorrow = allDay("tomorrow", QDate(2026, 3, 6));
    const struct {
        const char* name;
        QList<AgendaEntry> entries;
        QDateTime now;
        std::optional<QString> next;
    } cases[] = {
        {"nothing", {}, at(2026, 3, 5, 10), std::nullopt},
        {"the running one", {day, over, later, running}, at(2026, 3, 5, 10), "running"},
        {"one still ahead", {day, meeting}, at(2026, 3, 5, 10), "meeting"},
        {"one running", {day, meeting}, at(2026, 3, 5, 14, 30), "meeting"},
        {"all-day once the timed one ended exactly now", {day, meeting}, at(2026, 3, 5, 15), "day"},
        {"all-day once the timed one is over", {day, over}, at(2026, 3, 5, 10), "day"},
        {"a tie goes to the first in the list", {b, a}, at(2026, 3, 5, 10), "B"},
        {"only all-day ones: the first in the list, whatever its start",
         {tomorrow, day},
         at(2026, 3, 5, 10),
         "tomorrow"},
        {"nothing left", {over}, at(2026, 3, 5, 10), std::nullopt},
        {"without an end, one starting now is no longer ahead",
         {reminder("r", at(2026, 3, 5, 10))},
         at(2026, 3, 5, 10),
         std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<AgendaEntry> next = AgendaPolicy::nextEvent(c.entries, c.now);
        EXPECT_EQ(next ? std::optional<QString>(next->id) : std::nullopt, c.next) << c.name;
    }
}

TEST(AgendaPolicyTest, OverdueTimedAtItsMomentAllDayOnlyFromTheNextDay) {
    const struct {
        AgendaEntry entry;
        QDateTime now;
        bool overdue;
    } cases[] = {
        {reminder("r", at(2025, 3, 14, 9)), at(2025, 3, 14, 9), false},
        {reminder("r", at(2025, 3, 14, 9)), at(2025, 3, 14, 9, 0, 1), true},
        {reminder("r", at(2025, 3, 14), true), at(2025, 3, 14, 23, 59), false},
        {reminder("r", at(2025, 3, 13), true), at(2025, 3, 14, 0, 1), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgendaPolicy::overdue(c.entry, c.now, istanbul), c.overdue)
            << c.entry.start.toString(Qt::ISODate).toStdString() << " at " << c.now.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
