#pragma once

#include <QObject>
#include <optional>

namespace tavlo::platform {

// The machine's own battery as the power-supply class reports it: the charge
// now and when full (in the same unit), and where the power comes from.
struct BatteryReading {
    qint64 now = 0;
    qint64 full = 0;
    // Running from the battery, with no external power.
    bool onBattery = false;
    bool charging = false;

    friend bool operator==(const BatteryReading&, const BatteryReading&) = default;
};

// Reads the first internal battery and tells when the power supply changed.
// Main thread only.
class PowerSupply : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Nothing when there is no internal battery or its values cannot be read.
    virtual std::optional<BatteryReading> internalBattery() const = 0;

signals:
    // A source was added or removed, or one of its values changed.
    void changed();
};

}  // namespace tavlo::platform
