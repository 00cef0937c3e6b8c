#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <memory>

#include "core/Clock.h"

using namespace std::chrono_literals;
using tavlo::core::CancellationToken;
using tavlo::core::FakeClock;
using tavlo::core::TimerHandle;

TEST(FakeClockTest, AdvanceFiresTimersInDueOrderAndMovesBothClocks) {
    FakeClock clock;
    const QDateTime start = clock.now();
    const auto startUptime = clock.uptime();
    QStringList fired;
    clock.singleShot(300ms, [&] { fired << QStringLiteral("c@%1").arg(clock.uptime().count() - startUptime.count()); });
    clock.singleShot(100ms, [&] { fired << QStringLiteral("a@%1").arg(clock.uptime().count() - startUptime.count()); });
    clock.singleShot(100ms, [&] { fired << QStringLiteral("b@%1").arg(clock.uptime().count() - startUptime.count()); });
    clock.repeating(120ms, [&] { fired << QStringLiteral("r@%1").arg(clock.uptime().count() - startUptime.count()); });

    clock.advance(250ms);
    EXPECT_EQ(fired, (QStringList{"a@100", "b@100", "r@120", "r@240"}));
    EXPECT_EQ(clock.uptime() - startUptime, 250ms);
    EXPECT_EQ(start.msecsTo(clock.now()), 250);
    EXPECT_EQ(clock.pendingTimers(), 2);

    clock.advance(50ms);
    EXPECT_EQ(fired.mid(4), (QStringList{"c@300"}));
}

TEST(FakeClockTest, TimersScheduledByCallbacksFireWithinTheSameAdvanceWhenDue) {
    FakeClock clock;
    QStringList fired;
    clock.singleShot(10ms, [&] {
        fired << "first";
        clock.singleShot(0ms, [&] { fired << "immediate"; });
        clock.singleShot(20ms, [&] { fired << "later"; });
        clock.singleShot(500ms, [&] { fired << "too late"; });
        clock.nextTurn([&] { fired << "turn"; });
    });
    clock.advance(40ms);
    EXPECT_EQ(fired, (QStringList{"first", "turn", "immediate", "later"}));
    EXPECT_EQ(clock.pendingTimers(), 1);
}

TEST(FakeClockTest, CancelIsSafeBeforeAfterFiringAndAfterTheClockIsGone) {
    TimerHandle fired, cancelled, repeating, orphan;
    int calls = 0;
    {
        FakeClock clock;
        fired = clock.singleShot(5ms, [&] { ++calls; });
        cancelled = clock.singleShot(5ms, [&] { calls += 100; });
        repeating = clock.repeating(5ms, [&] {
            ++calls;
            if (calls == 3) repeating.cancel();  // cancelling itself from its own callback
        });
        orphan = clock.singleShot(1h, [&] { calls += 1000; });
        cancelled.cancel();
        EXPECT_FALSE(cancelled.isActive());
        clock.advance(100ms);
        EXPECT_EQ(calls, 3);
        EXPECT_FALSE(fired.isActive());
        EXPECT_FALSE(repeating.isActive());
        EXPECT_TRUE(orphan.isActive());
        EXPECT_EQ(clock.pendingTimers(), 1);
        fired.cancel();
    }
    EXPECT_FALSE(orphan.isActive());
    orphan.cancel();
    TimerHandle empty;
    empty.cancel();
    EXPECT_FALSE(empty.isActive());
}

TEST(FakeClockTest, ContextDestructionDropsTimersAndTurns) {
    FakeClock clock;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    TimerHandle timer = clock.singleShot(10ms, context.get(), [&] { ++calls; });
    clock.repeating(10ms, context.get(), [&] { ++calls; });
    clock.nextTurn(context.get(), [&] { ++calls; });
    context.reset();
    EXPECT_FALSE(timer.isActive());
    clock.advance(50ms);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(FakeClockTest, SetNowMovesTheWallClockOnly) {
    FakeClock clock;
    int calls = 0;
    clock.singleShot(10ms, [&] { ++calls; });
    const auto uptime = clock.uptime();
    clock.setNow(clock.now().addDays(3));
    EXPECT_EQ(clock.uptime(), uptime);
    EXPECT_EQ(calls, 0);
}

TEST(FakeClockTest, TimersLeftOverdueBySetUptimeFireWithoutTurningTimeBack) {
    FakeClock clock;
    QList<QDateTime> seenAt;
    clock.singleShot(10ms, [&] { seenAt << clock.now(); });
    clock.setUptime(clock.uptime() + 1h);  // a suspend: nothing fires while the machine sleeps
    const QDateTime before = clock.now();
    const auto uptimeBefore = clock.uptime();

    clock.advance(0ms);
    ASSERT_EQ(seenAt.size(), 1);
    EXPECT_EQ(seenAt[0], before);
    EXPECT_EQ(clock.now(), before);
    EXPECT_EQ(clock.uptime(), uptimeBefore);
}

TEST(FakeClockTest, ASuspendMovesTheWallClockAndSinceBootButNoTimer) {
    FakeClock clock;
    int calls = 0;
    clock.singleShot(10ms, [&] { ++calls; });
    const auto uptime = clock.uptime();
    const auto sinceBoot = clock.sinceBoot();
    const QDateTime now = clock.now();
    clock.suspend(1h);
    EXPECT_EQ(clock.uptime(), uptime);
    EXPECT_EQ(clock.sinceBoot(), sinceBoot + 1h);
    EXPECT_EQ(clock.now(), now.addSecs(3600));
    EXPECT_EQ(calls, 0);

    clock.advance(10ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.sinceBoot(), sinceBoot + 1h + 10ms);
}

TEST(SystemClockTest, SinceBootCountsAtLeastTheUptimeAndRunsWithIt) {
    tavlo::core::SystemClock& clock = tavlo::core::systemClock();
    const auto sinceBoot = clock.sinceBoot();
    const auto uptime = clock.uptime();
    // Both count from boot; the uptime leaves out the time asleep.
    EXPECT_GE(sinceBoot + 1ms, uptime);
    EXPECT_LE(sinceBoot, clock.sinceBoot());
}

namespace {
QCoro::Task<bool> sleepThenMark(tavlo::core::Scheduler& scheduler, std::chrono::milliseconds delay,
                                CancellationToken token, bool& resumed) {
    const bool elapsed = co_await tavlo::core::sleep(scheduler, delay, token);
    resumed = true;
    co_return elapsed;
}
}  // namespace

TEST(SleepTest, CompletesWhenTheClockPassesTheDelay) {
    FakeClock clock;
    bool resumed = false;
    std::optional<bool> result;
    auto task = sleepThenMark(clock, 100ms, {}, resumed).then([&](bool elapsed) { result = elapsed; });
    clock.advance(99ms);
    EXPECT_FALSE(resumed);
    clock.advance(1ms);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(SleepTest, ReturnsFalseWhenCancelledWhileWaitingOrBefore) {
    FakeClock clock;
    CancellationToken token;
    bool resumed = false;
    std::optional<bool> result;
    auto task = sleepThenMark(clock, 1h, token, resumed).then([&](bool elapsed) { result = elapsed; });
    clock.advance(10ms);
    EXPECT_FALSE(resumed);
    token.cancel();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(clock.pendingTimers(), 0);

    std::optional<bool> again;
    auto second = sleepThenMark(clock, 10ms, token, resumed).then([&](bool elapsed) { again = elapsed; });
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(*again);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(SleepTest, ACancelFromAnotherThreadThatArrivesAfterTheSleepEndedIsIgnored) {
    FakeClock clock;
    CancellationToken token;
    bool resumed = false;
    std::optional<bool> result;
    auto task = sleepThenMark(clock, 10ms, token, resumed).then([&](bool elapsed) { result = elapsed; });
    // The cancel is queued to this thread; the sleep ends before it is delivered.
    std::unique_ptr<QThread> worker(QThread::create([token]() mutable { token.cancel(); }));
    worker->start();
    worker->wait();
    clock.advance(10ms);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    QCoreApplication::processEvents();
    EXPECT_TRUE(*result);
}

TEST(SystemSchedulerTest, RunsTimersAndTurnsOnTheEventLoop) {
    auto& scheduler = tavlo::core::systemScheduler();
    QStringList fired;
    QEventLoop loop;
    scheduler.nextTurn([&] { fired << "turn"; });
    TimerHandle cancelled = scheduler.singleShot(1ms, [&] { fired << "cancelled"; });
    cancelled.cancel();
    TimerHandle timer = scheduler.singleShot(5ms, [&] {
        fired << "timer";
        loop.quit();
    });
    EXPECT_TRUE(timer.isActive());
    TimerHandle guard = scheduler.singleShot(5s, [&] { loop.quit(); });
    loop.exec();
    guard.cancel();
    EXPECT_EQ(fired, (QStringList{"turn", "timer"}));
    EXPECT_FALSE(timer.isActive());
}

TEST(SystemSchedulerTest, ASingleShotKeepsItsTimeWhateverItsLength) {
    const QList<QTimer*> before = qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    TimerHandle deadline = tavlo::core::systemScheduler().singleShot(20s, [] {});
    TimerHandle ticking = tavlo::core::systemScheduler().repeating(20s, [] {});
    QList<QTimer*> started;
    for (QTimer* timer : qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        if (!before.contains(timer)) started << timer;
    ASSERT_EQ(started.size(), 2);
    // Qt rounds a coarse timer of 20 s or more to whole seconds: up to half a second late.
    EXPECT_EQ(started[0]->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(started[1]->timerType(), Qt::CoarseTimer) << "a repeating timer may coalesce its wake-ups";
    deadline.cancel();
    ticking.cancel();
}
