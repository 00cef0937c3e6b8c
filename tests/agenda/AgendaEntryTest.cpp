#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "capabilities/AgendaPolicy.h"

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityKind;
using namespace test;

QStringList ids(const QList<AgendaEntry>& entries) {
    QStringList all;
    for (const AgendaEntry& entry : entries) all.append(entry.id);
    return all;
}

TEST(AgendaEntryTest, EventIdsEndInTheStartSecondsInShortestForm) {
    const struct {
        qint64 milliseconds;
        const char* id;
    } cases[] = {
        {1'710'408'600'000, "uid:1710408600.0"},
        {1'710'408'600'250, "uid:1710408600.25"},
        {1'710'408'600'001, "uid:1710408600.001"},
        {0, "uid:0.0"},
        {-3'600'000, "uid:-3600.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventEntryId(QStringLiteral("uid"), QDateTime::fromMSecsSinceEpoch(c.milliseconds, QTimeZone::utc())),
                  QString::fromLatin1(c.id));
    }
}

TEST(AgendaPolicyTest, NextEventPrefersTheEarliestTimedEntryStillRunningOrAhead) {
    const AgendaEntry allDay = event("all-day", at(0), at(0, 0, 1), true);
    const AgendaEntry meeting = event("meeting", at(14), at(15));
    EXPECT_FALSE(capabilities::AgendaPolicy::nextEvent({}, at(10)));
    EXPECT_EQ(capabilities::AgendaPolicy::nextEvent({allDay, meeting}, at(10))->id, "meeting");
    EXPECT_EQ(capabilities::AgendaPolicy::nextEvent({allDay, meeting}, at(14, 30))->id, "meeting");  // running
    EXPECT_EQ(capabilities::AgendaPolicy::nextEvent({allDay, meeting}, at(15))->id, "all-day");      // ended exactly now

    // A tie goes to the first in the list.
    const AgendaEntry b = event("B", at(16), at(17));
    const AgendaEntry a = event("A", at(16), at(16, 30));
    EXPECT_EQ(capabilities::AgendaPolicy::nextEvent({b, a}, at(10))->id, "B");

    // Only all-day entries: the first in the list, whatever its start.
    const AgendaEntry later = event("later", at(0, 0, 1), at(0, 0, 2), true);
    EXPECT_EQ(capabilities::AgendaPolicy::nextEvent({later, allDay}, at(10))->id, "later");

    // Without an end, an entry starting now is no longer ahead.
    EXPECT_FALSE(capabilities::AgendaPolicy::nextEvent({reminder("r", at(10))}, at(10)));
}

TEST(AgendaPolicyTest, OverdueTimedAtItsMomentAllDayOnlyFromTheNextDay) {
    EXPECT_FALSE(capabilities::AgendaPolicy::overdue(reminder("r", at(9)), at(9), istanbul()));
    EXPECT_TRUE(capabilities::AgendaPolicy::overdue(reminder("r", at(9)), at(9, 0, 0, 1), istanbul()));
    EXPECT_FALSE(capabilities::AgendaPolicy::overdue(reminder("r", at(0), true), at(23, 59), istanbul()));
    EXPECT_TRUE(capabilities::AgendaPolicy::overdue(reminder("r", at(0, 0, -1), true), at(0, 1), istanbul()));
}

TEST(AgendaPolicyTest, CalendarEntriesOverlapTodayAndSortAllDayFirstThenStartThenId) {
    const QList<AgendaEntry> items{
        event("b-same", at(10), at(11)),
        event("over-midnight", at(23, 0, -1), at(1)),
        event("ends-at-day-start", at(23, 0, -1), at(0)),
        event("tomorrow", at(0, 0, 1), at(1, 0, 1)),
        event("a-same", at(10), at(10, 30)),
        event("all-day", at(0), at(0, 0, 1), true),
        event("morning", at(8), at(9)),
        event("finished", at(6), at(7)),
    };
    EXPECT_EQ(ids(capabilities::AgendaPolicy::entries(items, CapabilityKind::calendar, at(12), istanbul())),
              (QStringList{"all-day", "over-midnight", "finished", "morning", "a-same", "b-same"}));
}

TEST(AgendaPolicyTest, ReminderEntriesKeepOverdueOnesDropLaterOnesAndDoNotGroupAllDay) {
    const QList<AgendaEntry> items{
        reminder("later-today", at(18)),
        reminder("tomorrow", at(0, 0, 1), true),
        reminder("three-days-ago", at(9, 0, -3)),
        reminder("today-all-day", at(0), true),
    };
    EXPECT_EQ(ids(capabilities::AgendaPolicy::entries(items, CapabilityKind::reminders, at(12), istanbul())),
              (QStringList{"three-days-ago", "today-all-day", "later-today"}));
}

TEST(AgendaPolicyTest, DetailTexts) {
    const QLocale tr = turkish();
    const struct {
        AgendaEntry entry;
        CapabilityKind kind;
        QDateTime now;
        const char* detail;
    } cases[] = {
        {reminder("r", at(9, 0, -3)), CapabilityKind::reminders, at(12), "Gecikti · 11 Mar"},
        {reminder("r", at(0, 0, -1), true), CapabilityKind::reminders, at(12), "Gecikti · 13 Mar"},
        {reminder("r", at(0), true), CapabilityKind::reminders, at(23, 59), "Bugün"},
        {reminder("r", at(18, 5)), CapabilityKind::reminders, at(12), "Bugün · 18:05"},
        {event("e", at(0), at(0, 0, 1), true), CapabilityKind::calendar, at(12), "Tüm gün"},
        {event("e", at(9), at(10)), CapabilityKind::calendar, at(12), "Bitti · 09:00"},
        {event("e", at(9), at(12)), CapabilityKind::calendar, at(12), "Bitti · 09:00"},
        {event("e", at(11), at(13)), CapabilityKind::calendar, at(12), "Şimdi · 11:00"},
        {event("e", at(12, 0, 0, 30), at(13)), CapabilityKind::calendar, at(12), "1 dk sonra · 12:00"},
        {event("e", at(12, 5), at(13)), CapabilityKind::calendar, at(12), "5 dk sonra · 12:05"},
        {event("e", at(13), at(14)), CapabilityKind::calendar, at(12), "60 dk sonra · 13:00"},
        {event("e", at(13, 1), at(14)), CapabilityKind::calendar, at(12), "Bugün · 13:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capabilities::AgendaPolicy::detail(c.entry, c.kind, c.now, istanbul(), tr), QString::fromUtf8(c.detail))
            << c.entry.start.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
}  // namespace tavlo::agenda
