#include "capabilities/BatterySnapshot.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "platform/PowerSupply.h"

namespace tavlo::capabilities {

bool BatterySnapshot::low() const {
    return onBattery && !charging && percent < 21;
}

QString BatterySnapshot::label() const {
    if (charging) return core::localized("%%1 · Şarj oluyor").arg(percent);
    if (onBattery) return core::localized("%%1 · Pille çalışıyor").arg(percent);
    return core::localized("%%1 · Prize bağlı").arg(percent);
}

std::optional<BatterySnapshot> BatterySnapshot::from(const platform::BatteryReading& reading) {
    if (reading.full <= 0) return std::nullopt;
    const long rounded = std::lround(static_cast<double>(reading.now) * 100.0 / static_cast<double>(reading.full));
    return BatterySnapshot{static_cast<int>(std::clamp(rounded, 0L, 100L)), reading.onBattery, reading.charging};
}

std::optional<BatterySnapshot> BatterySnapshot::read(const platform::PowerSupply& supply) {
    const std::optional<platform::BatteryReading> reading = supply.internalBattery();
    if (!reading) return std::nullopt;
    return from(*reading);
}

}  // namespace tavlo::capabilities
