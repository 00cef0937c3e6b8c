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
    const QDateTime now = at(2026, 3, 5, 10);
    const QList<AgendaEntry> items{
        timed("late", at(2026, 3, 5, 8), at(2026, 3, 5, 9)),
        timed("b", at(2026, 3, 5, 14)),
        timed("a", at(2026, 3, 5, 14)),
        timed("overnight", at(2026, 3, 4, 23), at(2026, 3, 5, 1)),
        timed("endedAtMidnight", at(2026, 3, 4, 22), at(2026, 3, 5)),
        timed("tomorrow", at(2026, 3, 6)),
        allDay("day", QDate(2026, 3, 5)),
        timed("overdue", at(2026, 3, 2, 9)),
    };
    EXPECT_EQ(ids(AgendaPolicy::entries(items, CapabilityKind::calendar, now, istanbul)),
              QStringList({"day", "overnight", "late", "a", "b"}));
    EXPECT_EQ(ids(AgendaPolicy::entries(items, CapabilityKind::reminders, now, istanbul)),
              QStringList({"overdue", "endedAtMidnight", "overnight", "day", "late", "a", "b"}));
}

TEST(AgendaPolicyTest, DetailTexts) {
    const QDateTime now = at(2026, 3, 5, 10);
    struct Case {
        AgendaEntry entry;
        CapabilityKind kind;
        const char* detail;
    };
    const std::vector<Case> cases{
        {timed("r", at(2026, 3, 2, 9)), CapabilityKind::reminders, "Gecikti · 2 Mar"},
        {allDay("r", QDate(2026, 3, 4)), CapabilityKind::reminders, "Gecikti · 4 Mar"},
        {allDay("r", QDate(2026, 3, 5)), CapabilityKind::reminders, "Bugün"},
        {timed("r", at(2026, 3, 5, 17)), CapabilityKind::reminders, "Bugün · 17:00"},
        {allDay("e", QDate(2026, 3, 5)), CapabilityKind::calendar, "Tüm gün"},
        {timed("e", at(2026, 3, 5, 8), at(2026, 3, 5, 10)), CapabilityKind::calendar, "Bitti · 08:00"},
        {timed("e", at(2026, 3, 5, 10), at(2026, 3, 5, 11)), CapabilityKind::calendar, "Şimdi · 10:00"},
        {timed("e", at(2026, 3, 5, 10, 0, 30)), CapabilityKind::calendar, "1 dk sonra · 10:00"},
        {timed("e", at(2026, 3, 5, 11)), CapabilityKind::calendar, "60 dk sonra · 11:00"},
        {timed("e", at(2026, 3, 5, 11, 1)), CapabilityKind::calendar, "Bugün · 11:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AgendaPolicy::detail(c.entry, c.kind, now, istanbul, turkish), QString::fromUtf8(c.detail))
            << c.detail;
    }
}

TEST(AgendaPolicyTest, NextEventPrefersTheEarliestTimedOneStillAhead) {
    const QDateTime now = at(2026, 3, 5, 10);
    const QList<AgendaEntry> entries{allDay("day", QDate(2026, 3, 5)), timed("over", at(2026, 3, 5, 8)),
                                     timed("later", at(2026, 3, 5, 15)),
                                     timed("running", at(2026, 3, 5, 9), at(2026, 3, 5, 11))};
    EXPECT_EQ(AgendaPolicy::nextEvent(entries, now)->id, "running");
    EXPECT_EQ(AgendaPolicy::nextEvent({entries[0], entries[1]}, now)->id, "day");
    EXPECT_FALSE(AgendaPolicy::nextEvent({entries[1]}, now));
}

}  // namespace
