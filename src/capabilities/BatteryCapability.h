#pragma once

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "capabilities/CapabilityEvent.h"
#include "capabilities/SwitchedCapability.h"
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
class BatteryCapability : public SwitchedCapability {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<BatterySnapshot>()>;

    // Reads the stored switch and starts at once when it is on. Without
    // `observing` nothing is watched: only refresh() takes readings.
    BatteryCapability(core::Preferences& preferences, bool observing, Reader read, platform::PowerSupply& changes,
                      core::Clock& clock, core::Scheduler& scheduler, QObject* parent = nullptr);
    ~BatteryCapability() override;

    // Over the shared preferences and the machine's power supply, created on first use.
    static BatteryCapability& shared();

    const std::optional<BatterySnapshot>& snapshot() const { return snapshot_; }

    // Takes one reading now and publishes it, raising an event on a change.
    // Does nothing while switched off.
    void refresh(const QDateTime& date);

signals:
    void snapshotChanged();

private:
    void start() override;
    void stop() override;
    void clearReading() override;
    void setSnapshot(const std::optional<BatterySnapshot>& snapshot);

    bool observing_;
    Reader read_;
    platform::PowerSupply& changes_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    std::optional<BatterySnapshot> snapshot_;
    core::TimerHandle timer_;
    QMetaObject::Connection powerSource_;
};

}  // namespace tavlo::capabilities
