#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <optional>

#include "capabilities/CapabilityEvent.h"
#include "capabilities/NetworkSnapshot.h"
#include "capabilities/SwitchedCapability.h"
#include "core/Clock.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class NetworkPathMonitor;
class SleepAndLock;
}  // namespace tavlo::platform

namespace tavlo::capabilities {

// Watches the network path while switched on and turns changes into
// short-lived events. A burst of path changes within 3 s is compared once,
// with its last reading. Main thread only.
class NetworkCapability : public SwitchedCapability {
    Q_OBJECT
public:
    // Reads the stored switch and starts at once when it is on. Without
    // `observing` neither the path nor sleep and wake are watched.
    NetworkCapability(core::Preferences& preferences, bool observing, platform::NetworkPathMonitor& monitor,
                      platform::SleepAndLock& sleepAndLock, core::Clock& clock, core::Scheduler& scheduler,
                      QObject* parent = nullptr);
    ~NetworkCapability() override;

    static NetworkCapability& shared();

    const std::optional<NetworkSnapshot>& snapshot() const { return snapshot_; }

    // Compares a settled reading with the published one; the debounced delivery calls it.
    void receive(const NetworkSnapshot& reading, const QDateTime& date);

signals:
    void snapshotChanged();

private:
    void start() override;
    void stop() override;
    void clearReading() override;
    void startMonitor();
    void stopMonitor();
    void deliverLater(const NetworkSnapshot& reading, quint64 generation);
    void setSnapshot(const std::optional<NetworkSnapshot>& snapshot);

    bool observing_;
    platform::NetworkPathMonitor& monitor_;
    platform::SleepAndLock& sleepAndLock_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    std::optional<NetworkSnapshot> snapshot_;
    QMetaObject::Connection path_;
    core::TimerHandle pending_;
    // Moves on whenever the monitor stops, so deliveries of an earlier start die.
    quint64 generation_ = 0;
    QList<QMetaObject::Connection> observers_;
};

}  // namespace tavlo::capabilities
