#include <gtest/gtest.h>

#include "capabilities/NetworkCapability.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/NetworkPath.h"
#include "platform/memory/MemoryNetworkPath.h"
#include "platform/memory/MemorySleepAndLock.h"

using namespace tavlo;
using namespace tavlo::capabilities;
using Medium = platform::NetworkPath::Medium;
using Connection = NetworkSnapshot::Connection;

namespace {

platform::NetworkPath path(Medium medium, bool expensive = false, bool constrained = false) {
    return {true, medium, expensive, constrained};
}
const platform::NetworkPath offline{false, Medium::wifi, true, true};

TEST(NetworkSnapshotTest, FromPathAndLabel) {
    EXPECT_EQ(NetworkSnapshot::from(path(Medium::wifi, true)), (NetworkSnapshot{Connection::wifi, true, false}));
    EXPECT_EQ(NetworkSnapshot::from(offline), (NetworkSnapshot{Connection::offline, false, false}));
    EXPECT_EQ(NetworkSnapshot::from(path(Medium::other)).connection, Connection::other);
    EXPECT_EQ((NetworkSnapshot{Connection::offline, false, false}.label()),
              QStringLiteral("Kullanılabilir ağ bağlantısı yok"));
    EXPECT_EQ((NetworkSnapshot{Connection::wifi, true, true}.label()),
              QStringLiteral("Wi-Fi bağlı · Veri kullanımı maliyetli · Düşük Veri Modu"));
    EXPECT_EQ((NetworkSnapshot{Connection::ethernet, false, false}.label()), QStringLiteral("Ethernet bağlı"));
    EXPECT_EQ((NetworkSnapshot{Connection::other, false, true}.label()), QStringLiteral("Ağ bağlı · Düşük Veri Modu"));
}

class NetworkCapabilityTest : public ::testing::Test {
protected:
    std::unique_ptr<NetworkCapability> make(bool observing = true) {
        return std::make_unique<NetworkCapability>(*preferences, observing, monitor, sleepAndLock, clock, clock);
    }
    // A new path that settles for the 3 s debounce.
    void settle(const platform::NetworkPath& next) {
        monitor.setPath(next);
        clock.advance(std::chrono::seconds(3));
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemoryNetworkPath monitor;
    platform::MemorySleepAndLock sleepAndLock;
    core::FakeClock clock;
};

TEST_F(NetworkCapabilityTest, TheFirstReadingArrivesAfterThreeSecondsWithoutAnEvent) {
    monitor.setPath(path(Medium::wifi));
    auto network = make();
    network->setEnabled(true);
    EXPECT_TRUE(monitor.running());
    clock.advance(std::chrono::milliseconds(2'999));
    EXPECT_FALSE(network->snapshot());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(network->snapshot(), (NetworkSnapshot{Connection::wifi, false, false}));
    EXPECT_FALSE(network->event());
}

TEST_F(NetworkCapabilityTest, ChangesRaiseTheFirstMatchingEvent) {
    struct Step {
        platform::NetworkPath path;
        const char* title;
        CapabilityReaction reaction;
    };
    const std::vector<Step> steps{
        {offline, "Ağ bağlantısı kesildi", CapabilityReaction::networkLost},
        {path(Medium::wifi), "Ağ bağlantısı geri geldi", CapabilityReaction::networkRestored},
        {path(Medium::ethernet), "Ağ bağlantısı değişti", CapabilityReaction::networkChanged},
        {path(Medium::wifi, true, true), "Veri kullanımına dikkat", CapabilityReaction::networkChanged},
        {path(Medium::wifi, true, false), "Ağ bağlantısı değişti", CapabilityReaction::networkChanged},
        {path(Medium::wifi, true, true), "Düşük Veri Modu açıldı", CapabilityReaction::networkChanged},
        {path(Medium::wifi, false, true), "Ağ bağlantısı değişti", CapabilityReaction::networkChanged},
    };
    preferences->set("capability.network.enabled", true);
    monitor.setPath(path(Medium::wifi));
    auto network = make();
    clock.advance(std::chrono::seconds(3));
    for (const Step& step : steps) {
        settle(step.path);
        ASSERT_TRUE(network->event()) << step.title;
        EXPECT_EQ(network->event()->title(), QString::fromUtf8(step.title));
        EXPECT_EQ(network->event()->reaction(), step.reaction);
        EXPECT_EQ(network->event()->detail(), NetworkSnapshot::from(step.path).label());
        EXPECT_EQ(network->event()->date(), clock.now());
    }
    EXPECT_EQ(steps.front().title, std::string("Ağ bağlantısı kesildi"));
}

TEST_F(NetworkCapabilityTest, ABurstIsComparedOnceWithItsLastReading) {
    preferences->set("capability.network.enabled", true);
    monitor.setPath(path(Medium::wifi));
    auto network = make();
    clock.advance(std::chrono::seconds(3));
    monitor.setPath(offline);
    clock.advance(std::chrono::seconds(2));
    monitor.setPath(path(Medium::wifi));
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(network->snapshot()->connection, Connection::wifi);
    clock.advance(std::chrono::seconds(1));
    EXPECT_FALSE(network->event());
}

TEST_F(NetworkCapabilityTest, SwitchingOffDropsTheWaitingDelivery) {
    monitor.setPath(path(Medium::wifi));
    auto network = make();
    network->setEnabled(true);
    network->setEnabled(false);
    EXPECT_FALSE(monitor.running());
    clock.advance(std::chrono::seconds(10));
    EXPECT_FALSE(network->snapshot());
    EXPECT_EQ(preferences->boolean("capability.network.enabled"), false);
}

TEST_F(NetworkCapabilityTest, SleepClearsAndWakeStartsOverWithoutAnEvent) {
    preferences->set("capability.network.enabled", true);
    monitor.setPath(path(Medium::wifi));
    auto network = make();
    clock.advance(std::chrono::seconds(3));
    settle(path(Medium::ethernet));
    ASSERT_TRUE(network->event());

    monitor.setPath(offline);  // the burst before sleeping is dropped with the monitor
    sleepAndLock.emitWillSleep();
    EXPECT_FALSE(monitor.running());
    EXPECT_FALSE(network->snapshot());
    EXPECT_FALSE(network->event());
    clock.advance(std::chrono::seconds(5));
    EXPECT_FALSE(network->snapshot());

    monitor.setPath(path(Medium::wifi));
    sleepAndLock.emitDidWake();
    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(network->snapshot()->connection, Connection::wifi);
    EXPECT_FALSE(network->event());

    const int starts = monitor.starts();
    sleepAndLock.emitWillSleep();
    network->setEnabled(false);
    sleepAndLock.emitDidWake();
    EXPECT_EQ(monitor.starts(), starts);
    EXPECT_FALSE(monitor.running());
}

TEST_F(NetworkCapabilityTest, StoredSwitchesOffOrUnobservedInstallNothing) {
    auto off = make();
    EXPECT_FALSE(off->enabled());
    EXPECT_FALSE(monitor.running());
    preferences->set("capability.network.enabled", true);
    auto unobserved = make(false);
    EXPECT_TRUE(unobserved->enabled());
    EXPECT_FALSE(monitor.running());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

}  // namespace
