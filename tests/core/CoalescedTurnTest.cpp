#include <gtest/gtest.h>

#include <memory>

#include "core/Clock.h"
#include "core/CoalescedTurn.h"

namespace tavlo::core {
namespace {

TEST(CoalescedTurnTest, ABurstOfRequestsRunsTheActionOnceOnTheNextTurn) {
    FakeClock clock;
    int runs = 0;
    CoalescedTurn turn(clock, [&] { ++runs; });
    turn.request();
    turn.request();
    turn.request();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(turn.isPending());
    clock.runNextTurns();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(turn.isPending());
    turn.request();
    clock.runNextTurns();
    EXPECT_EQ(runs, 2);
}

TEST(CoalescedTurnTest, ARequestMadeByTheActionIsServedOnTheTurnAfter) {
    FakeClock clock;
    int runs = 0;
    std::unique_ptr<CoalescedTurn> turn;
    turn = std::make_unique<CoalescedTurn>(clock, [&] {
        if (++runs == 1) turn->request();
    });
    turn->request();
    clock.runNextTurns();
    EXPECT_EQ(runs, 2);
}

TEST(CoalescedTurnTest, NothingRunsOnceItIsDestroyedEvenWhenTheActionDestroysIt) {
    FakeClock clock;
    int runs = 0;
    auto gone = std::make_unique<CoalescedTurn>(clock, [&] { ++runs; });
    gone->request();
    gone.reset();
    clock.runNextTurns();
    EXPECT_EQ(runs, 0);

    // An owner that goes away inside its own action: the action still ends well.
    auto owner = std::make_unique<CoalescedTurn>(clock, [] {});
    owner = std::make_unique<CoalescedTurn>(clock, [&] {
        owner.reset();
        ++runs;
    });
    owner->request();
    clock.runNextTurns();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(owner, nullptr);
}

}  // namespace
}  // namespace tavlo::core
