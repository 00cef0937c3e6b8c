#pragma once

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "capabilities/CapabilityEvent.h"
#include "core/Clock.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class PowerSupply;
}

namespace tavlo::capabilities {

// Watches the internal battery while switched on and turns power changes into
// short-lived events: charger connected or removed, charging started, full.
// Main thread only.
class BatteryCapability : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
public:
    using Reader = std::function<std::optional<BatterySnapshot>()>;

    // Reads the stored switch and starts at once when it is on. Without
    // `observing` nothing is watched: only refresh() takes readings.
    BatteryCapability(core::Preferences& preferences, bool observing, Reader read, platform::PowerSupply& changes,
                      core::Clock& clock, core::Scheduler& scheduler, QObject* parent = nullptr);
    ~BatteryCapability() override;

    // Over the shared preferences and the machine's power supply, created on first use.
    static BatteryCapability& shared();

    bool enabled() const { return enabled_; }
    const std::optional<BatterySnapshot>& snapshot() const { return snapshot_; }
    const std::optional<CapabilityEvent>& event() const { return event_; }

    // Does nothing for the current value; otherwise stops, stores the switch,
    // clears the reading and the event, and starts again when on.
    void setEnabled(bool on);
    // Takes one reading now and publishes it, raising an event on a change.
    // Does nothing while switched off.
    void refresh(const QDateTime& date);

signals:
    void enabledChanged(bool enabled);
    void snapshotChanged();
    void eventChanged();

private:
    void start();
    void stop();
    void setSnapshot(const std::optional<BatterySnapshot>& snapshot);
    void setEvent(const std::optional<CapabilityEvent>& event);

    core::Preferences& preferences_;
    bool observing_;
    Reader read_;
    platform::PowerSupply& changes_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    bool enabled_ = false;
    std::optional<BatterySnapshot> snapshot_;
    std::optional<CapabilityEvent> event_;
    core::TimerHandle timer_;
    QMetaObject::Connection powerSource_;
};

}  // namespace tavlo::capabilities
