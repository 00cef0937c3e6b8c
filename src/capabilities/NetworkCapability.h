#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <optional>

#include "capabilities/CapabilityEvent.h"
#include "capabilities/NetworkSnapshot.h"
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
class NetworkCapability : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
public:
    // Reads the stored switch and starts at once when it is on. Without
    // `observing` neither the path nor sleep and wake are watched.
    NetworkCapability(core::Preferences& preferences, bool observing, platform::NetworkPathMonitor& monitor,
                      platform::SleepAndLock& sleepAndLock, core::Clock& clock, core::Scheduler& scheduler,
                      QObject* parent = nullptr);
    ~NetworkCapability() override;

    static NetworkCapability& shared();

    bool enabled() const { return enabled_; }
    const std::optional<NetworkSnapshot>& snapshot() const { return snapshot_; }
    const std::optional<CapabilityEvent>& event() const { return event_; }

    void setEnabled(bool on);
    // Compares a settled reading with the published one; the debounced delivery calls it.
    void receive(const NetworkSnapshot& reading, const QDateTime& date);

signals:
    void enabledChanged(bool enabled);
    void snapshotChanged();
    void eventChanged();

private:
    void start();
    void stop();
    void startMonitor();
    void stopMonitor();
    void deliverLater(const NetworkSnapshot& reading, quint64 generation);
    void setSnapshot(const std::optional<NetworkSnapshot>& snapshot);
    void setEvent(const std::optional<CapabilityEvent>& event);

    core::Preferences& preferences_;
    bool observing_;
    platform::NetworkPathMonitor& monitor_;
    platform::SleepAndLock& sleepAndLock_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    bool enabled_ = false;
    std::optional<NetworkSnapshot> snapshot_;
    std::optional<CapabilityEvent> event_;
    QMetaObject::Connection path_;
    core::TimerHandle pending_;
    // Moves on whenever the monitor stops, so deliveries of an earlier start die.
    quint64 generation_ = 0;
    QList<QMetaObject::Connection> observers_;
};

}  // namespace tavlo::capabilities
