#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "capabilities/AppNotificationNotices.h"
#include "capabilities/MorningSchedule.h"
#include "capabilities/MorningSummary.h"
#include "capabilities/WakeCapability.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "support/CountingScheduler.h"

using namespace tavlo;
using namespace tavlo::capabilities;
using namespace tavlo::capabilities::test;

namespace {

TEST(MorningScheduleTest, WindowsAndTheDayStamp) {
    struct Case {
        int minute;
        int hour;
        int minuteOfHour;
        bool due;
    };
    for (const Case& c :
         {Case{540, 8, 59, false}, Case{540, 9, 0, true}, Case{540, 11, 59, true}, Case{540, 12, 0, false},
          Case{690, 11, 29, false}, Case{690, 11, 30, true}, Case{690, 12, 29, true}, Case{690, 12, 30, false},
          Case{1320, 22, 0, true}, Case{1320, 22, 59, true}, Case{1320, 23, 0, false}}) {
        EXPECT_EQ(MorningSchedule::due(at(2026, 3, 5, c.hour, c.minuteOfHour), c.minute, std::nullopt, istanbul), c.due)
            << c.minute << " at " << c.hour << ":" << c.minuteOfHour;
    }
    EXPECT_EQ(MorningSchedule::day(at(2026, 3, 5, 23, 59), istanbul), "2026-3-5");
    EXPECT_FALSE(MorningSchedule::due(at(2026, 3, 5, 10), 540, QStringLiteral("2026-3-5"), istanbul));
    EXPECT_TRUE(MorningSchedule::due(at(2026, 3, 5, 10), 540, QStringLiteral("2026-3-4"), istanbul));
}

class Badges : public AppNotificationNotices {
public:
    QList<CapabilityNotice> notices(const QDateTime&) const override { return rows; }
    QList<CapabilityNotice> rows;
};

class MorningSummaryTest : public ::testing::Test {
protected:
    MorningSummaryTest() {
        preferences->set("morning.enabled", true);
        calendar.loadedWith(
            {timed("e1", at(2026, 3, 5, 14), std::nullopt, "Toplantı"), allDay("e2", QDate(2026, 3, 5), "Bayram")});
        reminders.loadedWith({});
    }
    ~MorningSummaryTest() override {
        WakeCapability::suppressSummary() = [] { return false; };
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    FakeAgenda calendar{CapabilityKind::calendar};
    FakeAgenda reminders{CapabilityKind::reminders};
    Badges badges;
    bool onboarded = true;
    QList<std::pair<QString, QString>> published;
    core::FakeClock clock{at(2026, 3, 5, 9).toUTC()};
    tavlo::test::CountingScheduler scheduler{clock};
    MorningSummary summary{*preferences,
                           [this] { return onboarded; },
                           {calendar, reminders, badges},
                           [this](const QString& text, const QString& id) {
                               published.append({text, id});
                           },
                           clock,
                           scheduler,
                           istanbul,
                           turkish};
};

TEST_F(MorningSummaryTest, ComposesOnceADayFromFreshAgendas) {
    summary.start();
    EXPECT_TRUE(summary.preparing());
    EXPECT_EQ(calendar.refreshes, 1);
    EXPECT_EQ(reminders.refreshes, 1);
    EXPECT_TRUE(WakeCapability::suppressSummary()());

    clock.advance(std::chrono::seconds(5));
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].second, "morning-2026-3-5");
    EXPECT_EQ(summary.text(), QStringLiteral("Günaydın! Bugün 5 Mar 2026.\n"
                                             "Takvim: 2 kayıt.\n"
                                             "• Gün boyu — Bayram\n"
                                             "• 14:00 — Toplantı\n"
                                             "Anımsatıcılar: bugün kayıt yok."));
    EXPECT_EQ(published[0].first, summary.text());
    EXPECT_TRUE(summary.unread());
    EXPECT_EQ(preferences->string("morning.lastDay"), "2026-3-5");
    EXPECT_FALSE(summary.preparing());
    EXPECT_FALSE(WakeCapability::suppressSummary()());
    const auto row = summary.row();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, "morning-summary");
    EXPECT_EQ(row->title, QStringLiteral("Sabah özetin hazır"));
    EXPECT_EQ(row->detail, QStringLiteral("Bugünkü planını görmek için aç."));
    EXPECT_EQ(row->signature, summary.text());
    EXPECT_EQ(row->priority, 75);

    clock.advance(std::chrono::minutes(5));
    EXPECT_EQ(published.size(), 1);
    summary.reset();
    EXPECT_FALSE(summary.row());
    EXPECT_TRUE(summary.text().isEmpty());
    clock.advance(std::chrono::minutes(5));
    EXPECT_EQ(published.size(), 1);
}

TEST_F(MorningSummaryTest, WaitsTwentySecondsFromTheStartForLoadingAgendas) {
    clock.setNow(at(2026, 3, 5, 9, 30).toUTC());
    calendar.edit().loading = true;
    summary.tick(clock.now());
    const QDateTime startedAt = clock.now();
    for (int seconds : {5, 10, 19}) {
        summary.tick(startedAt.addSecs(seconds));
        EXPECT_TRUE(published.isEmpty()) << seconds;
    }
    summary.tick(startedAt.addSecs(20));
    ASSERT_EQ(published.size(), 1);
    EXPECT_TRUE(
        summary.text().contains(QStringLiteral("Takvim: güncel bilgi alınamadı; izin ve yetenek ayarını kontrol et.")));
}

TEST_F(MorningSummaryTest, SwitchesAccessAndLongLists) {
    preferences->set("morning.calendar", false);
    preferences->set("morning.notifications", true);
    QList<AgendaEntry> due;
    for (int i = 0; i < 8; ++i) due << timed(QString::number(i), at(2026, 3, 5, 10 + i), std::nullopt, "İş");
    reminders.loadedWith(due);
    CapabilityNotice counted;
    counted.title = QStringLiteral("Sohbet");
    counted.detail = QStringLiteral("3 yeni ileti");
    counted.countsAsNotification = true;
    CapabilityNotice status = counted;
    status.countsAsNotification = false;
    badges.rows = {status, counted};

    summary.tick(clock.now());
    summary.tick(clock.now());
    const QStringList lines = summary.text().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral("Anımsatıcılar: 8 kayıt."));
    EXPECT_EQ(lines[7], QStringLiteral("• 15:00 — İş"));
    EXPECT_EQ(lines[8], QStringLiteral("Sohbet: 3 yeni ileti"));

    summary.reset();
    preferences->remove("morning.lastDay");
    preferences->remove("morning.calendar");
    calendar.edit().access = CapabilityAccess::denied;
    badges.rows = {status};
    summary.tick(clock.now());
    summary.tick(clock.now());
    EXPECT_TRUE(summary.text().contains(
        QStringLiteral("\nTakvim: güncel bilgi alınamadı; izin ve yetenek ayarını kontrol et.\n")));
    EXPECT_TRUE(
        summary.text().endsWith(QStringLiteral("\nTakip edilen uygulamalarda alınmış yeni bildirim bilgisi yok.")));
}

TEST_F(MorningSummaryTest, NothingHappensOutsideTheWindowOrBeforeSetup) {
    preferences->set("morning.minute", "10:00");  // not a number: the default 09:00
    onboarded = false;
    summary.tick(clock.now());
    EXPECT_FALSE(summary.preparing());
    onboarded = true;
    summary.tick(clock.now());
    EXPECT_TRUE(summary.preparing());
    preferences->set("morning.enabled", false);
    summary.tick(clock.now());
    EXPECT_FALSE(summary.preparing());
    EXPECT_TRUE(published.isEmpty());
    EXPECT_EQ(preferences->string("morning.lastDay"), std::nullopt);
}

TEST_F(MorningSummaryTest, NothingRunsWhileTheSummaryIsOff) {
    preferences->set("morning.enabled", false);
    summary.start();
    clock.advance(std::chrono::hours(48));
    EXPECT_EQ(scheduler.fired, 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(calendar.refreshes, 0);
}

TEST_F(MorningSummaryTest, SleepsUntilTheNextWindowOpens) {
    clock.setNow(at(2026, 3, 5, 13).toUTC());
    summary.start();
    // From 13:00 to the next day's 09:00 the only runs are the hourly re-checks
    // that bound a step of the wall clock.
    clock.advance(std::chrono::hours(20) - std::chrono::seconds(1));
    EXPECT_LE(scheduler.fired, 20);
    EXPECT_EQ(calendar.refreshes, 0);
    EXPECT_FALSE(summary.preparing());
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(summary.preparing());
    EXPECT_EQ(calendar.refreshes, 1);
    clock.advance(std::chrono::seconds(5));
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].second, "morning-2026-3-6");
}

TEST_F(MorningSummaryTest, SwitchingOnOrFinishingSetupSchedulesTheCheck) {
    preferences->set("morning.enabled", false);
    onboarded = false;
    summary.start();
    EXPECT_EQ(clock.pendingTimers(), 0);
    preferences->set("morning.enabled", true);
    EXPECT_EQ(clock.pendingTimers(), 0);
    // Finishing setup writes its own preference.
    onboarded = true;
    preferences->set("mokuAccountOnboardingCompleted", true);
    EXPECT_EQ(clock.pendingTimers(), 1);
    clock.advance(std::chrono::seconds(5));
    EXPECT_TRUE(summary.preparing());
    clock.advance(std::chrono::seconds(5));
    EXPECT_EQ(published.size(), 1);
    EXPECT_FALSE(summary.preparing());
    EXPECT_EQ(clock.pendingTimers(), 1);  // the next day's window
}

TEST(MorningScheduleTest, NextDueIsTheNextUndeliveredWindow) {
    EXPECT_EQ(MorningSchedule::nextDue(at(2026, 3, 5, 7), 540, std::nullopt, istanbul), at(2026, 3, 5, 9));
    EXPECT_EQ(MorningSchedule::nextDue(at(2026, 3, 5, 10), 540, std::nullopt, istanbul), at(2026, 3, 5, 10));
    EXPECT_EQ(MorningSchedule::nextDue(at(2026, 3, 5, 10), 540, QStringLiteral("2026-3-5"), istanbul),
              at(2026, 3, 6, 9));
    EXPECT_EQ(MorningSchedule::nextDue(at(2026, 3, 5, 12), 540, std::nullopt, istanbul), at(2026, 3, 6, 9));
    EXPECT_EQ(MorningSchedule::nextDue(at(2026, 3, 5, 10), 24 * 60, std::nullopt, istanbul), std::nullopt);
}

}  // namespace
