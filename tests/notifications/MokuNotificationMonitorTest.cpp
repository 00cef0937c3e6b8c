#include <gtest/gtest.h>

#include <QFile>

#include "Fixtures.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MokuNotificationMonitor.h"
#include "notifications/MokuNotificationSound.h"
#include "notifications/NotificationHub.h"

namespace tavlo::notifications {
namespace {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;
using capabilities::CapabilityReaction;
using namespace std::chrono_literals;

struct RecordingHub : NotificationHub {
    int synchronizations = 0;
    QList<QList<MokuNotificationRow>> recordedRows;
    QList<QList<LocalNotificationEntry>> recordedEntries;
    void synchronizeNotificationSources() override { ++synchronizations; }
    void recordNotifications(const QList<MokuNotificationRow>& rows) override { recordedRows << rows; }
    void recordContentNotifications(const QList<LocalNotificationEntry>& entries) override {
        recordedEntries << entries;
    }
};

struct FakePlayer : NotificationSoundPlayer {
    FakePlayer(int* plays, bool* playing, double* volume) : plays(plays), playing(playing), volume(volume) {}
    int* plays;
    bool* playing;
    double* volume;
    bool isPlaying() const override { return *playing; }
    bool play(double v) override {
        ++*plays;
        *volume = v;
        return true;
    }
};

using test::countedNotice;

class MonitorTest : public ::testing::Test {
protected:
    void receive(const QString& event) {
        ASSERT_TRUE(inbox.receive(test::capturedEntry(event, clock.now()), clock.now()));
    }
    // Steps the fake clock to `seconds` after the monitor started; returns the rings on the way.
    int ringsUntil(double seconds) {
        const int before = plays;
        clock.advance(start + std::chrono::milliseconds(qint64(seconds * 1000)) - clock.uptime());
        return plays - before;
    }

    core::FakeClock clock;
    std::chrono::milliseconds start = clock.uptime();
    LocalNotificationInbox inbox{clock, clock};
    RecordingHub hub;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    QList<CapabilityNotice> notices;
    QList<MokuNotificationRow> timerRows;
    QList<MokuNotificationRow> summaryRows;
    bool quiet = false;
    int plays = 0;
    bool playing = false;
    double volume = 0;
    MokuNotificationSound sound{*preferences, [this] { return quiet; },
                                [this] { return std::make_unique<FakePlayer>(&plays, &playing, &volume); }};
    std::unique_ptr<MokuNotificationMonitor> monitor;

    // What the monitor follows: the preferences, and whatever a test announces by hand.
    std::function<void()> announceChange;
    // The instant the fake timer row appears; the monitor hears of it as the next timed change.
    std::optional<QDateTime> timerEnd;

    void startMonitor() {
        monitor = std::make_unique<MokuNotificationMonitor>(MonitorEnvironment{
            inbox, hub, [this] { return notices; },
            [this](const QDateTime& now) {
                return timerEnd && now < *timerEnd ? QList<MokuNotificationRow>{} : timerRows;
            },
            [this] { return summaryRows; }, [this] { return sound.enabled(); }, [this] { sound.play(); }, clock, clock,
            [this](QObject* receiver, std::function<void()> changed) {
                QObject::connect(preferences.get(), &core::Preferences::changed, receiver, changed);
                announceChange = changed;
            },
            [this](const QDateTime& now) {
                return timerEnd && *timerEnd > now ? timerEnd : std::optional<QDateTime>();
            }});
    }
    QStringList rowIds() const {
        QStringList ids;
        for (const auto& row : monitor->rows()) ids << row.id;
        return ids;
    }

    MonitorTest() { inbox.allow("whatsapp", true); }
};

TEST_F(MonitorTest, RingsForNewArrivalsAtMostEveryThreeSeconds) {
    receive("present at start");
    startMonitor();
    EXPECT_EQ(ringsUntil(10), 0) << "what was there at start never rings";
    receive("at 10 s");
    EXPECT_EQ(ringsUntil(11), 1);
    EXPECT_EQ(volume, 0.8);
    receive("at 11 s");
    EXPECT_EQ(ringsUntil(14), 0) << "one second after the last ring";
    receive("at 14 s");
    EXPECT_EQ(ringsUntil(15), 1);
    inbox.dismiss({"whatsapp", kLocalSessionAccount, "at 14 s"});
    EXPECT_EQ(ringsUntil(20), 0) << "a vanished notification never rings";
}

TEST_F(MonitorTest, NothingRingsInTheFirstFiveSeconds) {
    startMonitor();
    clock.advance(1s);
    receive("early");
    EXPECT_EQ(ringsUntil(10), 0);
}

TEST_F(MonitorTest, SwitchingTheSoundOnSkipsTheNextDecision) {
    preferences->set(MokuNotificationSound::enabledPreference.name, false);
    startMonitor();
    EXPECT_EQ(ringsUntil(8), 0);
    receive("while off");
    EXPECT_EQ(ringsUntil(9), 0);

    preferences->set(MokuNotificationSound::enabledPreference.name, true);
    receive("with the switch");
    EXPECT_EQ(ringsUntil(9.5), 0) << "the first decision with the sound on";
    receive("later");
    EXPECT_EQ(ringsUntil(10), 1);
}

TEST_F(MonitorTest, AQuietFocusSpendsTheDecision) {
    startMonitor();
    ringsUntil(10);
    quiet = true;
    receive("during focus");
    EXPECT_EQ(ringsUntil(11), 0);
    quiet = false;
    EXPECT_EQ(ringsUntil(20), 0) << "the missed sound is not played later";
}

TEST_F(MonitorTest, APlayingSoundIsNeitherRestartedNorQueued) {
    startMonitor();
    ringsUntil(10);
    receive("one");
    EXPECT_EQ(ringsUntil(11), 1);
    playing = true;
    receive("two");
    EXPECT_EQ(ringsUntil(15), 0);
    playing = false;
    EXPECT_EQ(ringsUntil(20), 0);
}

TEST_F(MonitorTest, APassGathersRowsAndFeedsTheHub) {
    notices = {countedNotice(CapabilityKind::calendar, "c1"), countedNotice(CapabilityKind::appNotifications, "badge")};
    timerRows = {{"voice-timer", "Süre doldu", "Tamamlandı olarak işaretlemek için tıkla.", 1, "1", 85, {}, {}}};
    summaryRows = {{"morning-summary", "Günaydın", "Özet", 1, "s", 75, {}, {}}};
    startMonitor();
    receive("e1");
    auto viewed = test::capturedEntry("e0", clock.now());
    inbox.receive(viewed, clock.now());
    inbox.markViewed(viewed.id);
    ASSERT_EQ(hub.recordedEntries.size(), 2) << "each captured notification reaches the hub as it arrives";
    EXPECT_EQ(hub.recordedEntries[0], QList{test::capturedEntry("e1", clock.now())});
    EXPECT_EQ(hub.synchronizations, 0) << "the first pass comes half a second later";
    clock.advance(500ms);

    QStringList ids;
    for (const auto& row : monitor->rows()) ids << row.id;
    EXPECT_EQ(ids, QStringList({"content:whatsapp:e1", "capability:calendar", "voice-timer", "morning-summary"}));
    EXPECT_EQ(hub.synchronizations, 1);
    ASSERT_EQ(hub.recordedRows.size(), 1);
    ids.clear();
    for (const auto& row : hub.recordedRows[0]) ids << row.id;
    EXPECT_EQ(ids, QStringList({"capability:calendar", "voice-timer"}));
    EXPECT_EQ(hub.recordedEntries.size(), 2) << "a pass hands no captured notification over again";

    monitor.reset();
    clock.advance(5s);
    EXPECT_EQ(hub.synchronizations, 1) << "no pass after the monitor is gone";
}

// Between changes the monitor runs no timer; an announced change is taken in
// on the next turn, several announced together in one pass.
TEST_F(MonitorTest, AnAnnouncedChangeIsTakenInWithoutATimer) {
    const int inboxTimers = clock.pendingTimers();
    startMonitor();
    clock.advance(10s);
    EXPECT_EQ(clock.pendingTimers(), inboxTimers) << "nothing wakes the monitor while nothing changes";
    const int passes = hub.synchronizations;

    receive("arrived");
    clock.runNextTurns();
    EXPECT_EQ(rowIds(), QStringList{"content:whatsapp:arrived"});
    EXPECT_EQ(plays, 1) << "rings as it arrives";

    notices = {countedNotice(CapabilityKind::calendar, "c1")};
    summaryRows = {{"morning-summary", "Günaydın", "Özet", 1, "s", 75, {}, {}}};
    announceChange();
    announceChange();
    clock.runNextTurns();
    EXPECT_EQ(rowIds(), QStringList({"content:whatsapp:arrived", "capability:calendar", "morning-summary"}));
    EXPECT_EQ(hub.synchronizations, passes + 2) << "one pass for the arrival, one for both announcements";

    preferences->set(MokuNotificationSound::enabledPreference.name, false);
    clock.runNextTurns();
    EXPECT_EQ(hub.synchronizations, passes + 3) << "the sound's switch is followed";
    EXPECT_EQ(clock.pendingTimers(), inboxTimers);
}

// A row that time alone brings comes at its instant, not at a later pass.
TEST_F(MonitorTest, ARowThatTimeBringsComesAtItsInstant) {
    timerRows = {{"voice-timer", "Süre doldu", "Tamamlandı olarak işaretlemek için tıkla.", 1, "1", 85, {}, {}}};
    timerEnd = clock.now().addMSecs(30'200);
    const int inboxTimers = clock.pendingTimers();
    startMonitor();
    clock.advance(30'199ms);
    EXPECT_TRUE(rowIds().isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(rowIds(), QStringList{"voice-timer"});
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(clock.pendingTimers(), inboxTimers) << "nothing further lies ahead";
}

// 200 notifications at once overflow the inbox of 100, yet every one reaches the journal.
TEST_F(MonitorTest, EveryNotificationOfABurstReachesTheHub) {
    startMonitor();
    for (int i = 0; i < 200; ++i) receive(QString::number(i));
    clock.advance(500ms);
    EXPECT_EQ(inbox.entries().size(), 100);
    QSet<QString> recorded;
    for (const auto& entries : hub.recordedEntries)
        for (const auto& entry : entries) recorded.insert(entry.id.event);
    EXPECT_EQ(recorded.size(), 200);
}

TEST(SoundPolicy, AppBadgesCountOnlyWithAReaction) {
    const auto badge = [](std::optional<CapabilityReaction> reaction, const char* signature) {
        CapabilityNotice n = countedNotice(CapabilityKind::appNotifications, signature);
        n.reaction = reaction;
        return MokuNotificationRow::current({n});
    };
    MokuSoundPolicy policy;
    EXPECT_FALSE(policy.shouldPlay({}, true, 0));
    EXPECT_FALSE(policy.shouldPlay(badge(std::nullopt, "1"), true, 10));
    EXPECT_TRUE(policy.shouldPlay(badge(CapabilityReaction::appNotification, "2"), true, 20));
}

// Arrivals in the first five seconds and within three seconds of the last
// sound stay silent; each step brings something new.
TEST(SoundPolicy, QuietAtTheStartAndBetweenSounds) {
    struct Step {
        double time;
        bool plays;
        const char* why;
    };
    const Step steps[] = {
        {0, false, "the first decision only learns what is there"},
        {4.99, false, "within the quiet start"},
        {5.0, true, "the quiet start is over"},
        {7.99, false, "within the gap after a sound"},
        {8.0, true, "the gap is over"},
        {10.99, false, "within the gap again"},
        {11.5, true, "three and a half seconds later"},
    };
    MokuSoundPolicy policy;
    int arrival = 0;
    for (const Step& step : steps) {
        const auto rows =
            MokuNotificationRow::current({countedNotice(CapabilityKind::calendar, QString::number(++arrival))});
        EXPECT_EQ(policy.shouldPlay(rows, true, step.time), step.plays) << step.time << " s: " << step.why;
    }
}

TEST(NotificationSound, OnUnlessSwitchedOffAndSilentWithoutTheWav) {
    auto preferences = core::Preferences::inMemory();
    int made = 0;
    MokuNotificationSound missing(
        *preferences, [] { return false; },
        [&] {
            ++made;
            return std::unique_ptr<NotificationSoundPlayer>();
        });
    EXPECT_TRUE(missing.enabled());
    EXPECT_FALSE(missing.play()) << "the caller hears that nothing could play it";
    EXPECT_FALSE(missing.play());
    EXPECT_EQ(made, 1) << "the sound is loaded once";
    preferences->set(MokuNotificationSound::enabledPreference.name, false);
    EXPECT_FALSE(missing.enabled());
}

TEST(NotificationSound, TheBundledWavIsThere) {
    QFile wav(QStringLiteral(":/tavlo/sounds/zibo-pop.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray header = wav.read(12);
    EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE"));
    EXPECT_TRUE(bundledPopSound());
}

}  // namespace
}  // namespace tavlo::notifications
