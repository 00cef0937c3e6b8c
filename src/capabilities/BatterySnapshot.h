#pragma once

#include <QString>
#include <optional>

namespace tavlo::platform {
struct BatteryReading;
class PowerSupply;
}  // namespace tavlo::platform

namespace tavlo::capabilities {

// One reading of the internal battery.
struct BatterySnapshot {
    int percent = 0;
    // Running from the battery, with no external power.
    bool onBattery = false;
    bool charging = false;

    // On battery, not charging and at 20 % or less.
    bool low() const;
    // "%85 · Şarj oluyor", "%40 · Pille çalışıyor" or "%100 · Prize bağlı".
    QString label() const;

    // The charge as a whole percentage (halves away from zero, kept within
    // 0…100); nothing unless the full charge is above 0.
    static std::optional<BatterySnapshot> from(const platform::BatteryReading& reading);
    // The supply's internal battery now; nothing without one.
    static std::optional<BatterySnapshot> read(const platform::PowerSupply& supply);

    friend bool operator==(const BatterySnapshot&, const BatterySnapshot&) = default;
};

}  // namespace tavlo::capabilities
