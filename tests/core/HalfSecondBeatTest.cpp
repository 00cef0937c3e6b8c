#include <gtest/gtest.h>

#include <QObject>
#include <vector>

#include "core/Clock.h"
#include "core/HalfSecondBeat.h"
#include "support/CountingScheduler.h"

namespace tavlo::core {
namespace {

using namespace std::chrono_literals;

struct Beating {
    FakeClock clock;
    test::CountingScheduler scheduler{clock};
    QObject context;
    // Taken afresh each time: a beat nobody follows is gone.
    HalfSecondBeat& beat() { return HalfSecondBeat::of(clock, scheduler); }

    std::chrono::milliseconds sinceStart() const { return clock.uptime() - std::chrono::hours(1); }
};

TEST(HalfSecondBeatTest, EveryoneFollowingItWakesTogetherOnOneTimer) {
    Beating beating;
    int first = 0, second = 0;
    TimerHandle one = beating.beat().every(&beating.context, [&] { ++first; });
    TimerHandle two = beating.beat().every(&beating.context, [&] { ++second; });
    EXPECT_EQ(beating.clock.pendingTimers(), 1);
    beating.clock.advance(2s);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(beating.scheduler.fired, 4) << "one wake-up a beat for both";

    one.cancel();
    beating.clock.advance(1s);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 6);
    two.cancel();
    EXPECT_FALSE(HalfSecondBeat::runs(beating.scheduler));
    EXPECT_EQ(beating.clock.pendingTimers(), 0) << "nobody follows the beat: it stops";
}

// Something that may come a little late waits for the beat that follows its
// time, bounded by the latest it accepts.
TEST(HalfSecondBeatTest, AOnceFollowerIsCalledAtTheFirstBeatFromItsTimeAndNoLaterThanItsLatest) {
    struct Case {
        const char* what;
        std::chrono::milliseconds earliest, latest, calledAt;
        // In 3 s: six beats, and the follower's own deadline only when it comes first.
        int wakeUps;
    };
    for (const Case& c :
         {Case{"at the beat after it", 620ms, 1500ms, 1000ms, 6}, Case{"on a beat", 1000ms, 1400ms, 1000ms, 6},
          Case{"already due: at the next beat", 0ms, 500ms, 500ms, 6},
          Case{"its latest comes first", 620ms, 800ms, 800ms, 7}}) {
        SCOPED_TRACE(c.what);
        Beating beating;
        TimerHandle update = beating.beat().every(&beating.context, [] {});
        std::vector<std::chrono::milliseconds> calls;
        const TimerHandle once =
            beating.beat().once(c.earliest, c.latest, &beating.context, [&] { calls.push_back(beating.sinceStart()); });
        EXPECT_TRUE(once.isActive());
        beating.clock.advance(3s);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front(), c.calledAt);
        EXPECT_FALSE(once.isActive());
        EXPECT_EQ(beating.scheduler.fired, c.wakeUps);
        update.cancel();
    }
}

TEST(HalfSecondBeatTest, WithoutABeatAOnceFollowerIsCalledAtItsTime) {
    Beating beating;
    std::vector<std::chrono::milliseconds> calls;
    beating.beat().once(620ms, 1120ms, &beating.context, [&] { calls.push_back(beating.sinceStart()); });
    beating.clock.advance(2s);
    EXPECT_EQ(calls, std::vector<std::chrono::milliseconds>{620ms});
    EXPECT_EQ(beating.scheduler.fired, 1);
}

TEST(HalfSecondBeatTest, AFollowerWhoseContextGoesIsNeverCalled) {
    Beating beating;
    int calls = 0;
    TimerHandle update = beating.beat().every(&beating.context, [] {});
    {
        QObject gone;
        beating.beat().every(&gone, [&] { ++calls; });
        beating.beat().once(100ms, 900ms, &gone, [&] { ++calls; });
    }
    beating.clock.advance(2s);
    EXPECT_EQ(calls, 0);
    update.cancel();
    EXPECT_EQ(beating.clock.pendingTimers(), 0);
}

}  // namespace
}  // namespace tavlo::core
