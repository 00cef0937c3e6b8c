#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "core/Clock.h"

namespace tavlo::platform {
class PowerSupply;
}

namespace tavlo::island {

// The machine's battery as the island's half-second update shows it, read
// again only when the power supply announces a change (UPower) and every
// 30 s for a system that announces nothing, so the update itself never
// lists the power-supply folder. Main thread only.
class FollowedBattery : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds refreshInterval{30};

    FollowedBattery(const platform::PowerSupply& supply, core::Scheduler& scheduler, QObject* parent = nullptr);

    const std::optional<capabilities::BatterySnapshot>& snapshot() const { return snapshot_; }

private:
    void refresh();

    const platform::PowerSupply& supply_;
    core::TimerHandle timer_;
    std::optional<capabilities::BatterySnapshot> snapshot_;
};

}  // namespace tavlo::island
