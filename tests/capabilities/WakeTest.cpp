#include <gtest/gtest.h>

#include "capabilities/WakeCapability.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemorySleepAndLock.h"

using namespace tavlo;
using namespace tavlo::capabilities;

namespace {

class WakeCapabilityTest : public ::testing::Test {
protected:
    void TearDown() override {
        WakeCapability::suppressSummary() = [] { return false; };
    }

    // Sleeps through the facility's signals for `asleep`.
    void sleepFor(std::chrono::milliseconds asleep) {
        sleepAndLock.emitWillSleep();
        clock.advance(asleep);
        sleepAndLock.emitDidWake();
    }

    static std::unique_ptr<core::Preferences> switchedOn() {
        auto preferences = core::Preferences::inMemory();
        preferences->set("capability.wake.enabled", true);
        return preferences;
    }

    std::unique_ptr<core::Preferences> preferences = switchedOn();
    platform::MemorySleepAndLock sleepAndLock;
    core::FakeClock clock;
    WakeCapability wake{*preferences, true, sleepAndLock, clock};
};

TEST_F(WakeCapabilityTest, GreetsAfterAMinuteAsleep) {
    sleepFor(std::chrono::milliseconds(59'999));
    EXPECT_FALSE(wake.event());
    sleepFor(std::chrono::seconds(60));
    ASSERT_TRUE(wake.event());
    EXPECT_EQ(wake.event()->title(), QStringLiteral("Tekrar hoş geldin"));
    EXPECT_EQ(wake.event()->detail(), QStringLiteral("Bilgisayarın uyandı. Kaldığın yerden devam edebilirsin."));
    EXPECT_EQ(wake.event()->reaction(), CapabilityReaction::wake);
    EXPECT_EQ(wake.event()->date(), clock.now());
    EXPECT_FALSE(wake.sleptAt());
}

TEST_F(WakeCapabilityTest, OnlyTheFirstWakeAfterASleepCounts) {
    wake.wake(clock.now());
    EXPECT_FALSE(wake.event());
    sleepFor(std::chrono::minutes(5));
    const auto first = wake.event();
    ASSERT_TRUE(first);
    clock.advance(std::chrono::minutes(5));
    sleepAndLock.emitDidWake();
    EXPECT_EQ(wake.event(), first);
    // Going to sleep clears a still-published greeting.
    sleepAndLock.emitWillSleep();
    EXPECT_FALSE(wake.event());
    EXPECT_EQ(wake.sleptAt(), clock.now());
}

TEST_F(WakeCapabilityTest, ADueMorningSummaryHoldsTheGreetingBack) {
    WakeCapability::suppressSummary() = [] { return true; };
    sleepFor(std::chrono::minutes(5));
    EXPECT_FALSE(wake.event());
    EXPECT_FALSE(wake.sleptAt());
}

TEST_F(WakeCapabilityTest, SwitchingClearsTheSleepAndOffWatchesNothing) {
    sleepAndLock.emitWillSleep();
    ASSERT_TRUE(wake.sleptAt());
    wake.setEnabled(false);
    EXPECT_FALSE(wake.sleptAt());
    EXPECT_EQ(preferences->boolean("capability.wake.enabled"), false);
    sleepFor(std::chrono::minutes(5));
    EXPECT_FALSE(wake.sleptAt());
    wake.setEnabled(true);
    clock.advance(std::chrono::minutes(5));
    sleepAndLock.emitDidWake();
    EXPECT_FALSE(wake.event());
}

}  // namespace
