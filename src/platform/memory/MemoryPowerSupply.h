#pragma once

#include "platform/PowerSupply.h"

namespace tavlo::platform {

// A battery a test sets by hand; setBattery() reports the change like the system does.
class MemoryPowerSupply : public PowerSupply {
    Q_OBJECT
public:
    using PowerSupply::PowerSupply;

    std::optional<BatteryReading> internalBattery() const override { return battery_; }
    void setBattery(std::optional<BatteryReading> battery) {
        battery_ = battery;
        emit changed();
    }

private:
    std::optional<BatteryReading> battery_;
};

}  // namespace tavlo::platform
