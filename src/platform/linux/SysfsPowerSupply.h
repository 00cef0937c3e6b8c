#pragma once

#include <QDBusConnection>

#include "platform/PowerSupply.h"

namespace tavlo::platform {

// Reads the power-supply class folder (normally /sys/class/power_supply) and
// reports changes from UPower on the system bus.
class SysfsPowerSupply : public PowerSupply {
    Q_OBJECT
public:
    SysfsPowerSupply(QString root, QDBusConnection systemBus, QObject* parent = nullptr);

    static SysfsPowerSupply& shared();

    // The first supply, in name order, of type Battery whose scope is not
    // Device (a mouse or a headset) with a readable charge now and a full charge above 0.
    std::optional<BatteryReading> internalBattery() const override;

private slots:
    void upowerChanged();

private:
    QString root_;
};

}  // namespace tavlo::platform
