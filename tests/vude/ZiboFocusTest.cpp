#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "support/FileSizeLimit.h"
#include "vude/FocusDailyTotals.h"
#include "vude/FocusFakes.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboFocusPreferences.h"

namespace tavlo::vude {
namespace {

using namespace std::chrono_literals;

const QString kEnd = QStringLiteral("ziboFocusEnd");
const QString kTotal = QStringLiteral("ziboFocusTotal");
const QString kGoal = QStringLiteral("ziboFocusGoal");
const QString kDaily = QStringLiteral("ziboFocusDaily");

struct FocusFixture : ::testing::Test {
    FocusFixture() {
        // Every switch off unless a test turns it on, so the calls show only what it asks for.
        for (const core::PreferenceKey<bool>* key :
             {&ZiboFocusPreferences::quiet, &ZiboFocusPreferences::companion, &ZiboFocusPreferences::spotlight,
              &ZiboFocusPreferences::hideChrome})
            key->write(*preferences, false);
    }
    ~FocusFixture() override { finishAny(); }

    std::unique_ptr<ZiboFocus> make() {
        return std::make_unique<ZiboFocus>(FocusEnvironment{*preferences, clock, clock, effects, effects, effects});
    }
    void finishAny() {
        if (focus) focus->finish(false);
    }
    double secondsNow() const { return clock.now().toMSecsSinceEpoch() / 1000.0; }
    qint64 today() const {
        return preferences->json(kDaily)
            .value_or(QJsonValue())
            .toObject()
            .value(focusDaily::dayKey(clock.now()))
            .toInteger();
    }

    core::FakeClock clock{QDateTime(QDate(2024, 3, 7), QTime(10, 0), Qt::UTC)};
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    test::RecordingEffects effects;
    std::unique_ptr<ZiboFocus> focus = make();
};

TEST_F(FocusFixture, StartTakesOneTo240MinutesAndStoresTheSessionFrom1970) {
    for (int minutes : {0, 241, -5}) {
        focus->start(minutes, QStringLiteral("x"));
        EXPECT_FALSE(focus->isActive()) << minutes;
    }
    EXPECT_FALSE(preferences->contains(kEnd));

    QSignalSpy sessions(focus.get(), &ZiboFocus::sessionChanged);
    focus->start(240, QStringLiteral(" \n "));
    EXPECT_TRUE(focus->isActive());
    EXPECT_EQ(focus->goal(), QString());
    EXPECT_EQ(preferences->string(kGoal), QString());
    EXPECT_EQ(preferences->real(kEnd), secondsNow() + 240 * 60);
    EXPECT_EQ(preferences->integer(kTotal), 240 * 60);
    EXPECT_EQ(sessions.count(), 1);

    focus->start(1, QStringLiteral("  yaz \n"));
    EXPECT_EQ(focus->goal(), QStringLiteral("yaz"));
    EXPECT_EQ(focus->totalSeconds(), 60);
}

// On a full disk the session still runs, but a restart would not resume it:
// it says so once, for the surface that shows the session to tell.
TEST(FocusRecord, ASessionWhoseRecordCannotBeSavedRunsAndSaysSoOnce) {
    QTemporaryDir folder;
    core::Preferences preferences(folder.filePath(QStringLiteral("preferences.json")));
    core::FakeClock clock;
    test::RecordingEffects effects;
    ZiboFocus focus({preferences, clock, clock, effects, effects, effects});
    QSignalSpy notRecorded(&focus, &ZiboFocus::notRecorded);
    QSignalSpy refused(&preferences, &core::Preferences::notSaved);
    {
        const tavlo::test::FileSizeLimit full(16);
        focus.start(25, QStringLiteral("rapor"));
    }
    EXPECT_TRUE(focus.isActive());
    EXPECT_EQ(notRecorded.count(), 1);
    EXPECT_EQ(refused.count(), 1) << "the record stops at the first value the file refuses";
    const QString file = folder.filePath(QStringLiteral("preferences.json"));
    EXPECT_FALSE(core::Preferences(file).contains(kEnd));

    focus.start(25, QStringLiteral("rapor"));
    EXPECT_EQ(notRecorded.count(), 1) << "a record the file takes says nothing";
    EXPECT_TRUE(core::Preferences(file).contains(kEnd));
    focus.finish(false);
}

TEST_F(FocusFixture, ACompletedSessionAddsItsLengthAndPublishesItsResult) {
    ZiboFocusPreferences::quiet.write(*preferences, true);
    focus->start(25, QStringLiteral("rapor"));
    focus->holdNotification();
    focus->holdNotification();
    clock.advance(25min - 1ms);
    focus->tick();
    EXPECT_TRUE(focus->isActive());
    EXPECT_EQ(focus->remaining(), 1);  // rounded up

    clock.advance(1ms);
    focus->tick();
    EXPECT_FALSE(focus->isActive());
    EXPECT_EQ(focus->remaining(), 0);
    EXPECT_EQ(focus->result(), (ZiboFocus::Result{25, QStringLiteral("rapor"), 2}));
    EXPECT_EQ(today(), 1500);
    EXPECT_EQ(focus->todayMinutes(), 25);
    for (const QString& key : {kEnd, kTotal, kGoal}) EXPECT_FALSE(preferences->contains(key)) << key.toStdString();

    focus->dismissResult();
    EXPECT_FALSE(focus->result());
}

TEST_F(FocusFixture, StoppingEarlyAddsTheFocusedPartAndStoppingLateAddsTheSecondsPastTheEnd) {
    const struct {
        std::chrono::milliseconds elapsed;
        qint64 added;
    } cases[] = {
        {10min - 400ms, 600},  // 15 min 0.4 s left: the left part truncates to 900 s
        {25min, 1500},
        {25min + 999ms, 1500},  // within the first second past the end
        {25min + 7s + 300ms, 1507},
    };
    for (const auto& c : cases) {
        preferences->remove(kDaily);
        focus->start(25, QString());
        clock.advance(c.elapsed);
        focus->finish(false);
        EXPECT_EQ(today(), c.added) << c.elapsed.count();
        EXPECT_FALSE(focus->result());
    }
}

TEST_F(FocusFixture, TheDailyTotalsKeepTheLast14LocalDaysAndADamagedValueCountsAsEmpty) {
    QJsonObject stored;
    stored.insert(QStringLiteral("2024-03-07"), 60);
    stored.insert(QStringLiteral("2024-02-23"), 100);  // 13 days back: kept
    stored.insert(QStringLiteral("2024-02-22"), 100);  // 14 days back: dropped
    stored.insert(QStringLiteral("2023-01-01"), 5);
    preferences->set(kDaily, stored);
    focus->start(1, QString());
    clock.advance(1min);
    focus->tick();
    const QJsonObject kept = preferences->json(kDaily)->toObject();
    EXPECT_EQ(kept.keys(), (QStringList{QStringLiteral("2024-02-23"), QStringLiteral("2024-03-07")}));
    EXPECT_EQ(kept.value(QStringLiteral("2024-03-07")).toInteger(), 120);

    stored.insert(QStringLiteral("2024-03-06"), QStringLiteral("çok"));
    preferences->set(kDaily, stored);
    EXPECT_EQ(focus->todayMinutes(), 0);
    focus->start(1, QString());
    clock.advance(1min);
    focus->tick();
    EXPECT_EQ(preferences->json(kDaily)->toObject(), (QJsonObject{{QStringLiteral("2024-03-07"), 60}}));
}

TEST_F(FocusFixture, DayKeysAreLocalDates) {
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    EXPECT_EQ(focusDaily::dayKey(QDateTime(QDate(2024, 3, 7), QTime(22, 30), Qt::UTC)), QStringLiteral("2024-03-08"));
    qputenv("TZ", "America/New_York");
    tzset();
    EXPECT_EQ(focusDaily::dayKey(QDateTime(QDate(2024, 3, 7), QTime(2, 30), Qt::UTC)), QStringLiteral("2024-03-06"));
    qunsetenv("TZ");
    tzset();
}

TEST_F(FocusFixture, EffectsFollowTheirSwitchesAndAreUndoneAtTheEnd) {
    for (const core::PreferenceKey<bool>* key : {&ZiboFocusPreferences::quiet, &ZiboFocusPreferences::companion,
                                                 &ZiboFocusPreferences::spotlight, &ZiboFocusPreferences::hideChrome})
        key->remove(*preferences);  // missing means on
    ZiboFocusPreferences::doNotDisturb.write(*preferences, true);
    focus->start(25, QString());
    EXPECT_TRUE(ZiboFocus::quiet());
    EXPECT_TRUE(focus->holdsNotifications());
    EXPECT_EQ(effects.calls, (QStringList{"companion.show", "spotlight.start", "dnd.start", "vude.hide"}));

    effects.calls.clear();
    clock.advance(25min);
    focus->tick();
    EXPECT_FALSE(ZiboFocus::quiet());
    EXPECT_EQ(effects.calls, (QStringList{"dnd.end", "spotlight.stop", "companion.celebrate", "vude.show"}));
}

TEST_F(FocusFixture, AVudeHiddenBeforeTheSessionIsLeftHiddenAndDoNotDisturbEndsWhereTheSessionTurnedItOn) {
    ZiboFocusPreferences::hideChrome.write(*preferences, true);
    ZiboFocusPreferences::doNotDisturb.write(*preferences, true);
    effects.vudeHidden = true;
    focus->start(25, QString());
    focus->start(25, QString());  // a second start applies the effects again
    EXPECT_EQ(effects.calls, (QStringList{"dnd.start", "dnd.start"}));
    effects.calls.clear();
    // The switch turned off during the session: the end still undoes what the start did.
    ZiboFocusPreferences::doNotDisturb.write(*preferences, false);
    focus->finish(false);
    EXPECT_EQ(effects.calls, (QStringList{"dnd.end", "spotlight.stop", "companion.hide"}));
    EXPECT_TRUE(effects.vudeHidden);

    // A session that started with the switch off ends none; a hiding that failed is not undone either.
    effects.vudeHidden = false;
    effects.refuseHiding = true;
    effects.calls.clear();
    focus->start(25, QString());
    focus->finish(false);
    EXPECT_EQ(effects.calls, (QStringList{"vude.hide", "spotlight.stop", "companion.hide"}));
}

TEST_F(FocusFixture, QuietOffHoldsNothing) {
    focus->start(25, QString());
    EXPECT_FALSE(ZiboFocus::quiet());
    EXPECT_FALSE(focus->holdsNotifications());
}

// The wall clock set while a session runs (by hand, or by a time server after a suspend) neither stretches it nor
// ends it: the session runs its length on the monotonic clock.
TEST_F(FocusFixture, ASessionRunsItsLengthWhateverTheWallClockIsSetTo) {
    struct Case {
        const char* name;
        std::chrono::minutes wallClockSetBy;
    };
    for (const Case& c : {Case{"set back two hours", -120min}, Case{"set forward half an hour", 30min}}) {
        SCOPED_TRACE(c.name);
        const qint64 before = today();
        focus->start(25, QStringLiteral("rapor"));
        clock.advance(10min);
        clock.setNow(clock.now().addSecs(std::chrono::seconds(c.wallClockSetBy).count()));
        focus->tick();
        ASSERT_TRUE(focus->isActive());
        EXPECT_EQ(focus->remaining(), 15 * 60);
        EXPECT_EQ(focus->endsAt(), clock.now().addSecs(15 * 60));

        clock.advance(15min - 1ms);
        focus->tick();
        EXPECT_TRUE(focus->isActive());
        clock.advance(1ms);
        focus->tick();
        EXPECT_FALSE(focus->isActive());
        EXPECT_EQ(focus->result(), (ZiboFocus::Result{25, QStringLiteral("rapor"), 0}));
        EXPECT_EQ(today(), before + 25 * 60);
    }

    // Stopped early after the clock jumped ahead: only the time really spent counts.
    focus->start(25, QStringLiteral("okuma"));
    clock.advance(5min);
    clock.setNow(clock.now().addSecs(30 * 60));
    const qint64 before = today();
    focus->finish(false);
    EXPECT_EQ(today(), before + 5 * 60);
}

// The session's minutes pass while the machine sleeps, as they do on the wall: a suspend neither lengthens it nor
// moves its end into the next morning.
TEST_F(FocusFixture, TimeAsleepCountsTowardTheSession) {
    focus->start(25, QStringLiteral("rapor"));
    clock.advance(5min);
    clock.suspend(10min);
    focus->tick();
    ASSERT_TRUE(focus->isActive());
    EXPECT_EQ(focus->remaining(), 10 * 60);
    EXPECT_EQ(focus->endsAt(), clock.now().addSecs(10 * 60));
    qint64 before = today();
    focus->finish(false);
    EXPECT_EQ(today(), before + 15 * 60);

    // Twenty minutes left and an hour asleep: the first tick after waking ends it, as completed on time.
    focus->start(25, QStringLiteral("okuma"));
    clock.advance(5min);
    clock.suspend(1h);
    before = today();
    focus->tick();
    EXPECT_FALSE(focus->isActive());
    EXPECT_EQ(focus->result(), (ZiboFocus::Result{25, QStringLiteral("okuma"), 0}));
    EXPECT_EQ(today(), before + 25 * 60);
}

// A record whose end lies further ahead than its length (written before the wall clock was set back) resumes with
// no more than its length left.
TEST_F(FocusFixture, ARestoredSessionNeverHasMoreLeftThanItsLength) {
    focus.reset();
    ZiboFocusPreferences::end.write(*preferences, secondsNow() + 3 * 3600 + 20 * 60);
    ZiboFocusPreferences::total.write(*preferences, qint64(25 * 60));
    focus = make();
    ASSERT_TRUE(focus->isActive());
    EXPECT_EQ(focus->remaining(), 25 * 60);
    clock.advance(25min);
    focus->tick();
    EXPECT_FALSE(focus->isActive());
}

TEST_F(FocusFixture, ARestartResumesASessionStillAheadAndAppliesItsEffectsOnTheNextTurn) {
    ZiboFocusPreferences::companion.write(*preferences, true);
    focus->start(25, QStringLiteral("okuma"));
    focus.reset();
    effects.calls.clear();

    clock.advance(5min);
    focus = make();
    EXPECT_TRUE(focus->isActive());
    EXPECT_EQ(focus->remaining(), 20 * 60);
    EXPECT_EQ(focus->goal(), QStringLiteral("okuma"));
    EXPECT_TRUE(effects.calls.isEmpty());
    clock.runNextTurns();
    EXPECT_EQ(effects.calls, (QStringList{"companion.show"}));

    // Gone past its end while the program was away: dropped, nothing added.
    focus.reset();
    clock.advance(21min);
    focus = make();
    EXPECT_FALSE(focus->isActive());
    EXPECT_FALSE(preferences->contains(kEnd));
    EXPECT_FALSE(preferences->contains(kDaily));
}

// The next run finds the session's own Do Not Disturb on: the session's record hands on what the desktop had
// before the session's first start, and the end undoes what the start did, whatever the switch says by then.
TEST_F(FocusFixture, AResumedSessionHandsOnWhatTheDesktopHadBeforeItsFirstStart) {
    ZiboFocusPreferences::doNotDisturb.write(*preferences, true);
    focus->start(25, QString());
    QCoreApplication::sendPostedEvents();  // the switch's answer
    effects.desktopWasOn = true;
    ZiboFocusPreferences::doNotDisturb.write(*preferences, false);
    for (int run = 0; run < 2; ++run) {
        focus.reset();
        focus = make();
        clock.runNextTurns();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(effects.handedWasOn, (QList<std::optional<bool>>{std::nullopt, false, false}));
    effects.calls.clear();
    focus->finish(false);
    EXPECT_EQ(effects.calls, (QStringList{"dnd.end", "spotlight.stop", "companion.hide"}));

    // A session stored before its record kept these follows the switch and finds what is there, as it did then.
    for (const bool switchOn : {true, false}) {
        effects.handedWasOn.clear();
        effects.calls.clear();
        ZiboFocusPreferences::doNotDisturb.write(*preferences, switchOn);
        preferences->set(kEnd, secondsNow() + 60);
        focus = make();
        clock.runNextTurns();
        EXPECT_EQ(effects.calls, switchOn ? QStringList{"dnd.start"} : QStringList{}) << switchOn;
        EXPECT_EQ(effects.handedWasOn,
                  switchOn ? QList<std::optional<bool>>{std::nullopt} : QList<std::optional<bool>>{});
        effects.calls.clear();
        focus->finish(false);
        EXPECT_EQ(effects.calls.contains(u"dnd.end"), switchOn);
    }
}

// A session whose end came while the program was away (quit, crash, power loss) leaves the desktop's Do Not Disturb
// as its end would have left it on time: what the desktop had before the session, once.
TEST_F(FocusFixture, ASessionThatEndedWhileTheProgramWasAwayPutsBackTheDoNotDisturbItFound) {
    ZiboFocusPreferences::doNotDisturb.write(*preferences, true);
    for (const bool desktopWasOn : {false, true}) {
        SCOPED_TRACE(desktopWasOn);
        effects.desktopWasOn = desktopWasOn;
        focus->start(25, QStringLiteral("rapor"));
        QCoreApplication::sendPostedEvents();  // the switch's answer
        focus.reset();
        effects.calls.clear();

        clock.advance(26min);
        focus = make();
        clock.runNextTurns();
        EXPECT_FALSE(focus->isActive());
        EXPECT_EQ(effects.calls, QStringList{desktopWasOn ? "dnd.putBack(on)" : "dnd.putBack(off)"});
        EXPECT_FALSE(preferences->contains(kEnd));

        effects.calls.clear();
        focus.reset();
        focus = make();
        clock.runNextTurns();
        EXPECT_TRUE(effects.calls.isEmpty()) << "put back once";
    }
}

// A desktop whose switch is not there yet at the start (its notification server still starting) takes the put back
// later: the record of what to put back stays until it did, across restarts, and a session with Do Not Disturb
// started meanwhile carries it.
TEST_F(FocusFixture, AnEndedSessionsPutBackKeepsItsRecordUntilTheDesktopTookIt) {
    ZiboFocusPreferences::doNotDisturb.write(*preferences, true);
    focus->start(25, QStringLiteral("rapor"));
    QCoreApplication::sendPostedEvents();  // the switch's answer: it was off
    focus.reset();
    clock.advance(26min);
    effects.holdPutBacks = true;
    for (int start = 0; start < 2; ++start) {
        effects.calls.clear();
        focus = make();
        clock.runNextTurns();
        EXPECT_EQ(effects.calls, QStringList{"dnd.putBack(off)"}) << "start " << start;
        EXPECT_FALSE(focus->isActive());
        EXPECT_FALSE(preferences->contains(kEnd));
        EXPECT_EQ(ZiboFocusPreferences::doNotDisturbWasOn.stored(*preferences), false);
        if (start > 0) continue;
        // That run ends before the desktop took it.
        focus.reset();
        effects.heldPutBacks.clear();
    }

    effects.handedWasOn.clear();
    focus->start(10, QString());
    EXPECT_EQ(effects.handedWasOn, (QList<std::optional<bool>>{false})) << "the new session carries it";
    effects.applyHeldPutBacks();
    EXPECT_EQ(ZiboFocusPreferences::doNotDisturbWasOn.stored(*preferences), false);
    focus->finish(false);
    EXPECT_FALSE(preferences->contains(ZiboFocusPreferences::doNotDisturbWasOn.name));

    // Taken with no session running, it leaves no record.
    ZiboFocusPreferences::doNotDisturbApplied.write(*preferences, true);
    ZiboFocusPreferences::doNotDisturbWasOn.write(*preferences, true);
    focus.reset();
    focus = make();
    EXPECT_TRUE(preferences->contains(ZiboFocusPreferences::doNotDisturbWasOn.name));
    effects.applyHeldPutBacks();
    EXPECT_FALSE(preferences->contains(ZiboFocusPreferences::doNotDisturbWasOn.name));
    EXPECT_FALSE(preferences->contains(ZiboFocusPreferences::doNotDisturbApplied.name));
}

// Whatever keeps the stored session from resuming, the record decides what is put back: only a switch the session
// turned on, and only to a value the desktop told it.
TEST_F(FocusFixture, ASessionThatDoesNotResumePutsBackOnlyWhatItsRecordSaysItTurnedOn) {
    const struct {
        const char* what;
        double endAhead;
        std::optional<bool> applied;
        bool switchOn;
        std::optional<bool> wasOn;
        QStringList calls;
    } cases[] = {
        {"ended", -60, true, true, false, {"dnd.putBack(off)"}},
        {"ended, the switch turned off since", -60, true, false, true, {"dnd.putBack(on)"}},
        {"ended, stored before the session's own mark was kept", -1, std::nullopt, true, false, {"dnd.putBack(off)"}},
        {"ended without turning it on", -60, false, true, std::nullopt, {}},
        {"ended before the desktop answered", -60, true, true, std::nullopt, {}},
        {"an end no start sets", 245 * 60 + 1, true, true, false, {"dnd.putBack(off)"}},
        {"still ahead: it resumes", 60, true, true, false, {"dnd.start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focus.reset();
        effects.calls.clear();
        ZiboFocusPreferences::doNotDisturb.write(*preferences, c.switchOn);
        preferences->set(kEnd, secondsNow() + c.endAhead);
        preferences->set(kTotal, 25 * 60);
        if (c.applied) ZiboFocusPreferences::doNotDisturbApplied.write(*preferences, *c.applied);
        if (c.wasOn) ZiboFocusPreferences::doNotDisturbWasOn.write(*preferences, *c.wasOn);
        focus = make();
        clock.runNextTurns();
        EXPECT_EQ(effects.calls, c.calls);
        if (!focus->isActive()) {
            EXPECT_FALSE(preferences->contains(ZiboFocusPreferences::doNotDisturbApplied.name));
            EXPECT_FALSE(preferences->contains(ZiboFocusPreferences::doNotDisturbWasOn.name));
        }
    }
}

TEST_F(FocusFixture, ARestoredSessionWithoutALengthCompletesWithOneMinuteAndAddsNothing) {
    preferences->set(kEnd, secondsNow() + 30);
    focus = make();
    ASSERT_TRUE(focus->isActive());
    clock.advance(30s);
    focus->tick();
    EXPECT_EQ(focus->result(), (ZiboFocus::Result{1, QString(), 0}));
    EXPECT_FALSE(preferences->contains(kDaily));
}

TEST_F(FocusFixture, DamagedStoredSessionsAreTreatedAsExpired) {
    const struct {
        double endAhead;
        std::optional<qint64> total;
        bool resumes;
    } cases[] = {
        {245 * 60, 240 * 60, true},
        {245 * 60 + 1, 240 * 60, false},  // no start sets an end this far ahead
        {400 * 86400.0, 600, false},      // a session for days
        {60, -1, false},
        {60, 14'401, false},
        {60, 0, true},
        {60, 9'223'372'036'854'775'807LL, false},  // would overflow the seconds
    };
    for (const auto& c : cases) {
        focus.reset();
        preferences->set(kEnd, secondsNow() + c.endAhead);
        if (c.total) preferences->set(kTotal, *c.total);
        focus = make();
        EXPECT_EQ(focus->isActive(), c.resumes) << c.endAhead << ' ' << c.total.value_or(0);
        EXPECT_EQ(preferences->contains(kEnd), c.resumes);
        if (focus->isActive()) focus->finish(false);
    }
}

}  // namespace
}  // namespace tavlo::vude
