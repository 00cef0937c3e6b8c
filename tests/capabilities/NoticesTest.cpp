#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "capabilities/AppNotificationNotices.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/CapabilityNotices.h"
#include "capabilities/LiveNotices.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryNetworkPath.h"
#include "platform/memory/MemoryPowerSupply.h"
#include "platform/memory/MemorySleepAndLock.h"

using namespace tavlo;
using namespace tavlo::capabilities;
using namespace tavlo::capabilities::test;

namespace {

const QDateTime now = at(2026, 3, 5, 10);

// Monitors that watch nothing; tests set their published state directly.
class NoticesTest : public ::testing::Test {
protected:
    NoticesTest() {
        preferences->set("capability.network.enabled", true);
        preferences->set("capability.wake.enabled", true);
        network = std::make_unique<NetworkCapability>(*preferences, false, path, sleepAndLock, clock, clock);
        wake = std::make_unique<WakeCapability>(*preferences, false, sleepAndLock, clock);
    }

    QList<CapabilityNotice> notices(const QList<AgendaState>& agendas, bool batteryEnabled = false,
                                    std::optional<BatterySnapshot> battery = std::nullopt,
                                    std::optional<CapabilityEvent> batteryEvent = std::nullopt,
                                    bool withMonitors = false) {
        return currentNotices(now, agendas, batteryEnabled, battery, batteryEvent,
                              withMonitors ? network.get() : nullptr, withMonitors ? wake.get() : nullptr, istanbul,
                              turkish);
    }
    static AgendaState loaded(CapabilityKind kind, QList<AgendaEntry> items) {
        FakeAgenda agenda(kind);
        agenda.loadedWith(std::move(items));
        return agenda.state();
    }
    // A network event dated `date` over a Wi-Fi reading.
    void networkEventAt(const QDateTime& date) {
        network->receive(NetworkSnapshot{NetworkSnapshot::Connection::wifi, false, false}, date);
        network->receive(NetworkSnapshot{NetworkSnapshot::Connection::offline, false, false}, date);
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemoryNetworkPath path;
    platform::MemorySleepAndLock sleepAndLock;
    core::FakeClock clock{now.toUTC()};
    std::unique_ptr<NetworkCapability> network;
    std::unique_ptr<WakeCapability> wake;
};

TEST(SignatureSecondsTest, ShortestDecimalWithAFraction) {
    EXPECT_EQ(signatureSeconds(at(2026, 3, 5)), "1772658000.0");
    EXPECT_EQ(signatureSeconds(at(2026, 3, 5).addMSecs(500)), "1772658000.5");
    EXPECT_EQ(signatureSeconds(at(2026, 3, 5).addMSecs(100)), "1772658000.1");
    EXPECT_EQ(signatureSeconds(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)), "0.0");
}

TEST_F(NoticesTest, NothingSwitchedOnGivesNoRows) {
    EXPECT_TRUE(notices({FakeAgenda(CapabilityKind::calendar).state(), FakeAgenda(CapabilityKind::reminders).state()})
                    .isEmpty());
}

TEST_F(NoticesTest, AgendaRowsBeforeTheyAreLoaded) {
    FakeAgenda calendar(CapabilityKind::calendar);
    calendar.edit().enabled = true;
    calendar.edit().access = CapabilityAccess::denied;
    FakeAgenda reminders(CapabilityKind::reminders);
    reminders.edit().enabled = true;
    reminders.edit().access = CapabilityAccess::allowed;
    reminders.edit().error = QStringLiteral("Bilgiler okunamadı.");

    auto rows = notices({calendar.state(), reminders.state()});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("Takvim erişimi kapalı"));
    EXPECT_EQ(rows[0].detail, QStringLiteral("İzin ayarlarını aç"));
    EXPECT_EQ(rows[0].signature, "access:denied");
    EXPECT_EQ(rows[1].title, QStringLiteral("Anımsatıcılar okunamadı"));
    EXPECT_EQ(rows[1].signature, "error");
    EXPECT_EQ(rows[1].id(), "capability:reminders");

    reminders.edit().loading = true;
    rows = notices({reminders.state()});
    EXPECT_EQ(rows[0].title, QStringLiteral("Anımsatıcılar okunuyor…"));
    EXPECT_EQ(rows[0].detail, QStringLiteral("Bugünkü bilgiler hazırlanıyor"));
    EXPECT_EQ(rows[0].signature, "loading");
}

TEST_F(NoticesTest, AgendaEntryRows) {
    struct Case {
        AgendaState agenda;
        const char* title;
        const char* detail;
        const char* signature;
        bool counts;
        std::optional<CapabilityReaction> reaction;
    };
    const AgendaEntry soon = timed("e1", now.addSecs(9 * 60), std::nullopt, "Plan");
    const std::vector<Case> cases{
        {loaded(CapabilityKind::calendar, {timed("x", at(2026, 3, 5, 8), at(2026, 3, 5, 9))}), "Takvim · Bugün",
         "Bugünkü etkinlikler bitti", "empty:1772658000.0:1", false, std::nullopt},
        {loaded(CapabilityKind::calendar, {}), "Takvim · Bugün", "Bugün etkinlik yok", "empty:1772658000.0:0", false,
         std::nullopt},
        {loaded(CapabilityKind::reminders, {}), "Anımsatıcılar · Bugün", "Bugün bekleyen iş yok",
         "empty:1772658000.0:0", false, std::nullopt},
        {loaded(CapabilityKind::calendar, {soon}), "Plan", "9 dk sonra · 10:09", "e1:Plan:1772694540.0:1:soon", true,
         std::nullopt},
        {loaded(CapabilityKind::calendar, {timed("e2", now.addSecs(300), std::nullopt, "Plan")}), "Plan",
         "5 dk sonra · 10:05", "e2:Plan:1772694300.0:1:soon", true, CapabilityReaction::calendar},
        {loaded(CapabilityKind::calendar, {timed("e3", now, now.addSecs(600), "Plan")}), "Plan", "Şimdi · 10:00",
         "e3:Plan:1772694000.0:1:now", true, std::nullopt},
        {loaded(CapabilityKind::calendar, {timed("e4", now.addSecs(601), std::nullopt, "Plan")}), "Plan",
         "11 dk sonra · 10:10", "e4:Plan:1772694601.0:1:later", false, std::nullopt},
        {loaded(CapabilityKind::calendar, {allDay("e5", QDate(2026, 3, 5), "Bayram")}), "Bayram", "Tüm gün",
         "e5:Bayram:1772658000.0:1:allDay", false, std::nullopt},
        {loaded(CapabilityKind::reminders, {allDay("r1", QDate(2026, 3, 4), "Fatura")}), "Fatura", "Gecikti · 4 Mar",
         "r1:Fatura:1772571600.0:1:overdue", true, CapabilityReaction::reminder},
        {loaded(CapabilityKind::reminders, {timed("r2", now.addSecs(3600), std::nullopt, "Ara")}), "Ara",
         "Bugün · 11:00", "r2:Ara:1772697600.0:1:today", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto rows = notices({c.agenda});
        ASSERT_EQ(rows.size(), 1) << c.signature;
        EXPECT_EQ(rows[0].title, QString::fromUtf8(c.title)) << c.signature;
        EXPECT_EQ(rows[0].detail, QString::fromUtf8(c.detail)) << c.signature;
        EXPECT_EQ(rows[0].signature, QString::fromUtf8(c.signature));
        EXPECT_EQ(rows[0].countsAsNotification, c.counts) << c.signature;
        EXPECT_EQ(rows[0].reaction, c.reaction) << c.signature;
        EXPECT_FALSE(rows[0].urgent);
        EXPECT_EQ(rows[0].notificationCount, 1);
        EXPECT_FALSE(rows[0].sourceID);
    }
}

TEST_F(NoticesTest, BatteryRows) {
    const CapabilityEvent event("Güç kaynağı bağlandı", "%21 · Şarj oluyor", now.addSecs(-30),
                                CapabilityReaction::powerConnected);
    const AgendaState calendar = loaded(CapabilityKind::calendar, {});

    auto rows = notices({calendar}, true, BatterySnapshot{20, true, false}, event);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("Pil azalıyor · %20"));
    EXPECT_EQ(rows[0].detail, QStringLiteral("Şarj cihazını bağlayabilirsin"));
    EXPECT_EQ(rows[0].signature, "low:false");
    EXPECT_TRUE(rows[0].urgent);
    EXPECT_TRUE(rows[0].countsAsNotification);
    EXPECT_EQ(rows[0].reaction, CapabilityReaction::batteryLow);
    EXPECT_EQ(rows[1].kind, CapabilityKind::calendar);
    EXPECT_EQ(notices({}, true, BatterySnapshot{10, true, false})[0].signature, "low:true");

    rows = notices({calendar}, true, BatterySnapshot{21, true, false}, event);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].title, event.title());
    EXPECT_EQ(rows[1].signature, event.id());
    EXPECT_TRUE(rows[1].countsAsNotification);
    EXPECT_EQ(rows[1].reaction, CapabilityReaction::powerConnected);

    rows = notices({}, true, BatterySnapshot{15, true, true});
    EXPECT_EQ(rows[0].title, QStringLiteral("Pil ve güç"));
    EXPECT_EQ(rows[0].detail, QStringLiteral("%15 · Şarj oluyor"));
    EXPECT_EQ(rows[0].signature, "normal");
    EXPECT_FALSE(rows[0].urgent);

    rows = notices({}, true);
    EXPECT_EQ(rows[0].detail, QStringLiteral("Pil bilgisi alınamadı"));
    EXPECT_EQ(rows[0].signature, "unavailable");
    EXPECT_TRUE(notices({}, false, BatterySnapshot{5, true, false}).isEmpty());
}

TEST_F(NoticesTest, NetworkRowsShowOnlyActiveEvents) {
    auto rows = notices({}, false, std::nullopt, std::nullopt, true);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("Ağ bağlantısı"));
    EXPECT_EQ(rows[0].detail, QStringLiteral("Bağlantı kontrol ediliyor…"));
    EXPECT_EQ(rows[0].signature, "status");
    EXPECT_EQ(rows[1].title, QStringLiteral("Uyanınca özet"));
    EXPECT_EQ(rows[1].signature, "waiting");

    for (const QDateTime& inactive : {now.addSecs(1), now.addSecs(-120)}) {
        networkEventAt(inactive);
        rows = notices({}, false, std::nullopt, std::nullopt, true);
        EXPECT_EQ(rows[0].signature, "status");
        EXPECT_EQ(rows[0].detail, QStringLiteral("Kullanılabilir ağ bağlantısı yok"));
    }
    networkEventAt(now.addSecs(-119));
    rows = notices({}, false, std::nullopt, std::nullopt, true);
    EXPECT_EQ(rows[0].title, QStringLiteral("Ağ bağlantısı kesildi"));
    EXPECT_EQ(rows[0].signature, network->event()->id());
    EXPECT_EQ(rows[0].reaction, CapabilityReaction::networkLost);
    EXPECT_TRUE(rows[0].countsAsNotification);

    network->setEnabled(false);
    EXPECT_EQ(notices({}, false, std::nullopt, std::nullopt, true).size(), 1);
}

TEST_F(NoticesTest, WakeSummaryNamesTheNextEventOrTheReminderCount) {
    wake->sleep(now.addSecs(-3600));
    wake->wake(now.addSecs(-10));
    ASSERT_TRUE(wake->event());
    const AgendaState calendar =
        loaded(CapabilityKind::calendar,
               {timed("e", at(2026, 3, 5, 14), std::nullopt, "Toplantı"), timed("x", at(2026, 3, 5, 8))});
    const AgendaState reminders =
        loaded(CapabilityKind::reminders,
               {timed("r1", at(2026, 3, 5, 9)), timed("r2", at(2026, 3, 3, 9)), allDay("r3", QDate(2026, 3, 5))});
    network->setEnabled(false);

    auto rows = notices({calendar, reminders}, false, std::nullopt, std::nullopt, true);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].kind, CapabilityKind::wake);
    EXPECT_EQ(rows[2].title, QStringLiteral("Tekrar hoş geldin"));
    EXPECT_EQ(rows[2].detail, QStringLiteral("Toplantı · Bugün · 14:00"));
    EXPECT_EQ(rows[2].signature, wake->event()->id());
    EXPECT_EQ(rows[2].reaction, CapabilityReaction::wake);
    EXPECT_TRUE(rows[2].countsAsNotification);

    FakeAgenda deniedCalendar(CapabilityKind::calendar);
    deniedCalendar.edit().enabled = true;
    rows = notices({deniedCalendar.state(), reminders}, false, std::nullopt, std::nullopt, true);
    EXPECT_EQ(rows.last().detail, QStringLiteral("Bugün ve gecikenler · 3 anımsatıcın var"));
    rows = notices({}, false, std::nullopt, std::nullopt, true);
    EXPECT_EQ(rows.last().detail, wake->event()->detail());
}

// Walking a day from one announced change to the next: the rows' ids and
// signatures never change before the instant nextNoticeChange named, so a
// listener that waits for it misses no row.
TEST_F(NoticesTest, NoRowChangesBeforeTheAnnouncedInstant) {
    const AgendaState calendar = loaded(
        CapabilityKind::calendar, {timed("meeting", at(2026, 3, 5, 10, 30), at(2026, 3, 5, 11)),
                                   timed("call", at(2026, 3, 5, 14, 7, 30)), allDay("holiday", QDate(2026, 3, 6))});
    const AgendaState reminders = loaded(
        CapabilityKind::reminders, {reminder("pay", at(2026, 3, 5, 12)), reminder("tomorrow", at(2026, 3, 6, 9))});
    const CapabilityEvent batteryEvent("Güç kaynağı bağlandı", "%21 · Şarj oluyor", now.addSecs(-30));
    networkEventAt(now.addSecs(-100));
    wake->sleep(now.addSecs(-3600));
    wake->wake(now.addSecs(200));
    const auto signatures = [&](const QDateTime& at) {
        QStringList rows;
        for (const CapabilityNotice& notice :
             currentNotices(at, {calendar, reminders}, true, BatterySnapshot{80, false, true}, batteryEvent,
                            network.get(), wake.get(), istanbul, turkish))
            rows << notice.id() + QLatin1Char('=') + notice.signature;
        return rows.join(QStringLiteral(" | ")).toStdString();
    };

    QDateTime from = now;
    QList<QDateTime> announced;
    const QDateTime horizon = at(2026, 3, 6, 12);
    while (from < horizon) {
        const std::optional<QDateTime> next =
            nextNoticeChange(from, {calendar, reminders}, {batteryEvent, network->event(), wake->event()}, istanbul);
        ASSERT_TRUE(next) << "today's end always lies ahead";
        ASSERT_GT(*next, from);
        for (const QDateTime& between : {from.addSecs(1), next->addMSecs(-1)}) {
            if (between > from && between < *next) {
                EXPECT_EQ(signatures(between), signatures(from)) << between.toString(Qt::ISODate).toStdString();
            }
        }
        announced << *next;
        from = *next;
    }
    for (const QDateTime& change : {now.addSecs(90), at(2026, 3, 5, 10, 20), at(2026, 3, 5, 10, 30), at(2026, 3, 5, 11),
                                    at(2026, 3, 5, 12), at(2026, 3, 5, 13, 57, 30), at(2026, 3, 6)})
        EXPECT_TRUE(announced.contains(change)) << change.toString(Qt::ISODate).toStdString();
}

class NoBadges : public AppNotificationNotices {
public:
    QList<CapabilityNotice> notices(const QDateTime&) const override { return {}; }
};

class BadgeRows : public AppNotificationNotices {
public:
    QList<CapabilityNotice> notices(const QDateTime&) const override {
        CapabilityNotice notice;
        notice.kind = CapabilityKind::appNotifications;
        notice.sourceID = QStringLiteral("org.example.Chat.desktop");
        notice.urgent = true;
        return {notice};
    }
};

TEST_F(NoticesTest, LiveListPutsBadgeRowsLast) {
    platform::MemoryPowerSupply supply;
    BatteryCapability battery(
        *preferences, false,
        [] {
            return BatterySnapshot{5, true, false};
        },
        supply, clock, clock);
    FakeAgenda calendar(CapabilityKind::calendar);
    FakeAgenda reminders(CapabilityKind::reminders);
    NoBadges none;
    network->setEnabled(false);
    wake->setEnabled(false);
    EXPECT_TRUE(
        LiveNotices({calendar, reminders, battery, *network, *wake, none}, clock, istanbul).notices().isEmpty());

    BadgeRows badges;
    battery.setEnabled(true);
    const auto rows = LiveNotices({calendar, reminders, battery, *network, *wake, badges}, clock, istanbul).notices();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].signature, "low:true");
    EXPECT_EQ(rows[1].id(), "capability:appNotifications:org.example.Chat.desktop");
}

}  // namespace
