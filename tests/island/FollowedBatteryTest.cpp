#include <gtest/gtest.h>

#include "core/Clock.h"
#include "island/FollowedBattery.h"
#include "platform/memory/MemoryPowerSupply.h"

namespace tavlo::island {
namespace {

// A supply whose values change without telling, as a machine without UPower does.
class SilentPowerSupply : public platform::MemoryPowerSupply {
public:
    void change(platform::BatteryReading reading) { reading_ = reading; }
    std::optional<platform::BatteryReading> internalBattery() const override { return reading_; }

private:
    std::optional<platform::BatteryReading> reading_ = platform::BatteryReading{80, 100, true, false};
};

TEST(FollowedBatteryTest, ReadsOnAnnouncedChangesAndEveryThirtySecondsOnly) {
    SilentPowerSupply supply;
    core::FakeClock clock;
    FollowedBattery battery(supply, clock);
    ASSERT_TRUE(battery.snapshot());
    EXPECT_EQ(battery.snapshot()->percent, 80);

    supply.change({60, 100, true, false});
    clock.advance(FollowedBattery::refreshInterval - std::chrono::seconds(1));
    EXPECT_EQ(battery.snapshot()->percent, 80) << "nothing reads the supply in between";
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(battery.snapshot()->percent, 60);

    supply.change({50, 100, false, true});
    emit supply.changed();
    EXPECT_EQ(battery.snapshot(), (capabilities::BatterySnapshot{50, false, true}));
}

}  // namespace
}  // namespace tavlo::island
