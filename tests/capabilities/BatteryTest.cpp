#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "capabilities/BatteryCapability.h"
#include "capabilities/CapabilityKind.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "platform/linux/SysfsPowerSupply.h"
#include "platform/memory/MemoryPowerSupply.h"

using namespace tavlo;
using namespace tavlo::capabilities;

namespace {

// A power-supply class folder: each supply a folder of one-line files.
class PowerSupplyTree {
public:
    void add(const QString& name, const QMap<QString, QString>& values) {
        QDir(root_.path()).mkpath(name);
        for (auto it = values.begin(); it != values.end(); ++it) {
            QFile file(root_.filePath(name + "/" + it.key()));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value().toUtf8() + "\n");
        }
    }
    std::optional<BatterySnapshot> read() const {
        platform::SysfsPowerSupply supply(root_.path(), QDBusConnection(QStringLiteral("no bus")));
        return BatterySnapshot::read(supply);
    }

private:
    QTemporaryDir root_;
};

QMap<QString, QString> battery(const QString& now, const QString& full, const QString& status,
                               const QString& unit = "energy") {
    return {{"type", "Battery"}, {"scope", "System"}, {unit + "_now", now}, {unit + "_full", full}, {"status", status}};
}

TEST(BatteryReaderTest, ReadsTheFirstInternalBatteryAsAWholePercentage) {
    struct Case {
        const char* now;
        const char* full;
        int percent;
    };
    for (const Case& c : {Case{"4990", "5000", 100}, Case{"1", "8", 13}, Case{"5", "8", 63}, Case{"6000", "5000", 100},
                          Case{"0", "5000", 0}}) {
        PowerSupplyTree tree;
        tree.add("BAT0", battery(c.now, c.full, "Discharging"));
        const auto snapshot = tree.read();
        ASSERT_TRUE(snapshot) << c.now << "/" << c.full;
        EXPECT_EQ(snapshot->percent, c.percent) << c.now << "/" << c.full;
    }
}

TEST(BatteryReaderTest, StatusGivesPowerSourceAndCharging) {
    struct Case {
        const char* status;
        bool onBattery;
        bool charging;
    };
    for (const Case& c : {Case{"Charging", false, true}, Case{"Discharging", true, false}, Case{"Full", false, false},
                          Case{"Not charging", false, false}}) {
        PowerSupplyTree tree;
        tree.add("BAT0", battery("40", "80", c.status, "charge"));
        EXPECT_EQ(tree.read(), (BatterySnapshot{50, c.onBattery, c.charging})) << c.status;
    }
}

TEST(BatteryReaderTest, PeripheralsMainsAndBrokenBatteriesAreSkipped) {
    PowerSupplyTree none;
    none.add("AC", {{"type", "Mains"}, {"online", "1"}});
    none.add("BAT9", battery("10", "0", "Discharging"));
    none.add("BATX", battery("ten", "20", "Discharging"));
    EXPECT_FALSE(none.read());

    PowerSupplyTree peripheralFirst;
    peripheralFirst.add("AAA_mouse", {{"type", "Battery"},
                                      {"scope", "Device"},
                                      {"capacity", "5"},
                                      {"energy_now", "1"},
                                      {"energy_full", "20"},
                                      {"status", "Discharging"}});
    peripheralFirst.add("BAT1", battery("30", "40", "Charging"));
    EXPECT_EQ(peripheralFirst.read(), (BatterySnapshot{75, false, true}));
}

TEST(BatterySnapshotTest, LowAndLabel) {
    EXPECT_TRUE((BatterySnapshot{20, true, false}.low()));
    EXPECT_FALSE((BatterySnapshot{21, true, false}.low()));
    EXPECT_FALSE((BatterySnapshot{5, true, true}.low()));
    EXPECT_FALSE((BatterySnapshot{5, false, false}.low()));
    EXPECT_EQ((BatterySnapshot{85, false, true}.label()), QStringLiteral("%85 · Şarj oluyor"));
    EXPECT_EQ((BatterySnapshot{85, true, true}.label()), QStringLiteral("%85 · Şarj oluyor"));
    EXPECT_EQ((BatterySnapshot{80, true, false}.label()), QStringLiteral("%80 · Pille çalışıyor"));
    EXPECT_EQ((BatterySnapshot{100, false, false}.label()), QStringLiteral("%100 · Prize bağlı"));
}

class BatteryCapabilityTest : public ::testing::Test {
protected:
    std::unique_ptr<BatteryCapability> make(bool observing = true) {
        return std::make_unique<BatteryCapability>(
            *preferences, observing, [this] { return reading; }, supply, clock, clock);
    }
    // A change the system reports at once.
    void plug(std::optional<BatterySnapshot> next) {
        reading = next;
        supply.setBattery(std::nullopt);
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemoryPowerSupply supply;
    core::FakeClock clock;
    std::optional<BatterySnapshot> reading;
};

TEST_F(BatteryCapabilityTest, SwitchingOnStoresTheFirstReadingWithoutAnEvent) {
    reading = BatterySnapshot{50, false, true};
    auto battery = make();
    EXPECT_FALSE(battery->enabled());
    EXPECT_FALSE(battery->snapshot());
    battery->setEnabled(true);
    EXPECT_EQ(preferences->boolean("capability.battery.enabled"), true);
    EXPECT_EQ(battery->snapshot(), reading);
    EXPECT_FALSE(battery->event());
}

TEST_F(BatteryCapabilityTest, ChangesRaiseTheFirstMatchingEvent) {
    struct Step {
        BatterySnapshot reading;
        const char* title;  // nullptr: the event stays as it was
        std::optional<CapabilityReaction> reaction;
        const char* detail;
    };
    const std::vector<Step> steps{
        {{80, true, false}, "Şarj bağlantısı kesildi", CapabilityReaction::powerDisconnected, "%80 · Pille çalışıyor"},
        {{79, false, true}, "Güç kaynağı bağlandı", CapabilityReaction::powerConnected, "%79 · Şarj oluyor"},
        {{79, false, false}, nullptr, std::nullopt, nullptr},
        {{80, false, true}, "Pil şarj olmaya başladı", CapabilityReaction::powerConnected, "%80 · Şarj oluyor"},
        {{99, false, true}, nullptr, std::nullopt, nullptr},
        {{100, false, true}, "Pilin tamamen doldu", CapabilityReaction::powerConnected, "%100 · Şarj oluyor"},
        {{100, false, false}, nullptr, std::nullopt, nullptr},
    };
    reading = BatterySnapshot{90, false, false};
    preferences->set("capability.battery.enabled", true);
    auto battery = make();
    ASSERT_TRUE(battery->snapshot());
    std::optional<CapabilityEvent> previous;
    for (const Step& step : steps) {
        clock.advance(std::chrono::seconds(1));
        plug(step.reading);
        EXPECT_EQ(battery->snapshot(), step.reading);
        if (!step.title) {
            EXPECT_EQ(battery->event(), previous) << step.reading.percent;
            continue;
        }
        ASSERT_TRUE(battery->event());
        EXPECT_EQ(battery->event()->title(), QString::fromUtf8(step.title));
        EXPECT_EQ(battery->event()->reaction(), step.reaction);
        EXPECT_EQ(battery->event()->detail(), QString::fromUtf8(step.detail));
        EXPECT_EQ(battery->event()->date(), clock.now());
        EXPECT_NE(battery->event(), previous);
        previous = battery->event();
    }
}

TEST_F(BatteryCapabilityTest, FullNeedsExternalPowerAndAPreviousReadingBelowFull) {
    reading = BatterySnapshot{99, false, false};
    preferences->set("capability.battery.enabled", true);
    auto battery = make();
    // Charging stops as 100 % is reached: the full event.
    reading = BatterySnapshot{100, false, false};
    battery->refresh(clock.now());
    ASSERT_TRUE(battery->event());
    EXPECT_EQ(battery->event()->title(), QStringLiteral("Pilin tamamen doldu"));

    battery->setEnabled(false);
    battery->setEnabled(true);
    EXPECT_FALSE(battery->event());
    reading = BatterySnapshot{99, true, false};
    battery->refresh(clock.now());
    reading = BatterySnapshot{100, false, true};
    battery->refresh(clock.now());
    EXPECT_EQ(battery->event()->title(), QStringLiteral("Güç kaynağı bağlandı"));
}

TEST_F(BatteryCapabilityTest, AFailedReadingClearsAndTheNextOneStartsOver) {
    reading = BatterySnapshot{60, false, false};
    preferences->set("capability.battery.enabled", true);
    auto battery = make();
    plug(BatterySnapshot{60, true, false});
    ASSERT_TRUE(battery->event());
    plug(std::nullopt);
    EXPECT_FALSE(battery->snapshot());
    EXPECT_FALSE(battery->event());
    plug(BatterySnapshot{60, false, true});
    EXPECT_TRUE(battery->snapshot());
    EXPECT_FALSE(battery->event());
}

TEST_F(BatteryCapabilityTest, PollsEveryThirtySecondsOnlyWhileOnAndObserving) {
    reading = BatterySnapshot{60, false, false};
    auto battery = make();
    battery->refresh(clock.now());
    EXPECT_FALSE(battery->snapshot());  // off: nothing is read
    EXPECT_EQ(clock.pendingTimers(), 0);

    battery->setEnabled(true);
    reading = BatterySnapshot{60, true, false};
    clock.advance(std::chrono::milliseconds(29'999));
    EXPECT_FALSE(battery->snapshot()->onBattery);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(battery->snapshot()->onBattery);
    ASSERT_TRUE(battery->event());

    battery->setEnabled(false);
    EXPECT_FALSE(battery->snapshot());
    EXPECT_FALSE(battery->event());
    EXPECT_EQ(clock.pendingTimers(), 0);
    supply.setBattery(std::nullopt);
    EXPECT_FALSE(battery->snapshot());

    preferences->set("capability.battery.enabled", true);
    auto unobserved = make(false);
    EXPECT_TRUE(unobserved->snapshot());
    EXPECT_EQ(clock.pendingTimers(), 0);
    reading = BatterySnapshot{10, true, false};
    supply.setBattery(std::nullopt);
    EXPECT_EQ(unobserved->snapshot()->percent, 60);
}

}  // namespace

namespace {

TEST(BatterySnapshotTest, EnglishPutsThePercentSignAfterTheNumber) {
    core::Localization::shared().setLanguage(QStringLiteral("en"));
    const QString label = BatterySnapshot{85, false, true}.label();
    core::Localization::shared().setLanguage(QStringLiteral("tr"));
    EXPECT_EQ(label, QStringLiteral("85% · Charging"));
}

}  // namespace
