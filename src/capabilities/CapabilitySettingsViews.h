#pragma once

#include <QWidget>

namespace tavlo::core {
class Clock;
}

namespace tavlo::capabilities {

class BatteryCapability;
class NetworkCapability;
class SystemCapabilityCard;
class WakeCapability;

// The battery and network cards of the notifications settings. Switches go
// through the monitors' setEnabled(); each showing takes a fresh battery reading.
class ZiboSystemNotificationSettings : public QWidget {
    Q_OBJECT
public:
    ZiboSystemNotificationSettings(BatteryCapability& battery, NetworkCapability& network, core::Clock& clock,
                                   QWidget* parent = nullptr);

    SystemCapabilityCard* batteryCard() const { return batteryCard_; }
    SystemCapabilityCard* networkCard() const { return networkCard_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showReadings();

    BatteryCapability& battery_;
    NetworkCapability& network_;
    core::Clock& clock_;
    SystemCapabilityCard* batteryCard_;
    SystemCapabilityCard* networkCard_;
};

// The wake card of the notifications settings.
class ZiboWakeNotificationSettings : public QWidget {
    Q_OBJECT
public:
    explicit ZiboWakeNotificationSettings(WakeCapability& wake, QWidget* parent = nullptr);

    SystemCapabilityCard* card() const { return card_; }

private:
    SystemCapabilityCard* card_;
};

}  // namespace tavlo::capabilities
