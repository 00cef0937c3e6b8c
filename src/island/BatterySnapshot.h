#pragma once

namespace tavlo::island {

// One reading of the internal battery.
struct BatterySnapshot {
    int percent = 0;  // 0 to 100
    bool onBattery = false;
    bool charging = false;

    bool operator==(const BatterySnapshot&) const = default;
};

}  // namespace tavlo::island
