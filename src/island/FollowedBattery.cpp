#include "island/FollowedBattery.h"

#include "platform/PowerSupply.h"

namespace tavlo::island {

FollowedBattery::FollowedBattery(const platform::PowerSupply& supply, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), supply_(supply) {
    connect(&supply, &platform::PowerSupply::changed, this, &FollowedBattery::refresh);
    timer_ = scheduler.repeating(refreshInterval, this, [this] { refresh(); });
    refresh();
}

void FollowedBattery::refresh() {
    snapshot_ = capabilities::BatterySnapshot::read(supply_);
}

}  // namespace tavlo::island
