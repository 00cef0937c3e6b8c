#include "capabilities/NetworkCapability.h"

#include "core/Localization.h"
#include "core/Published.h"
#include "platform/NetworkPath.h"
#include "platform/SleepAndLock.h"

namespace tavlo::capabilities {

namespace {

constexpr std::chrono::seconds settleDelay{3};

// The first rule that applies, in order.
CapabilityEvent networkEvent(const NetworkSnapshot& previous, const NetworkSnapshot& reading, const QDateTime& date) {
    auto event = [&](const char* title, CapabilityReaction reaction) {
        return CapabilityEvent(core::localized(title), reading.label(), date, reaction);
    };
    if (!reading.connected()) return event("Ağ bağlantısı kesildi", CapabilityReaction::networkLost);
    if (!previous.connected()) return event("Ağ bağlantısı geri geldi", CapabilityReaction::networkRestored);
    if (!previous.expensive && reading.expensive) {
        return event("Veri kullanımına dikkat", CapabilityReaction::networkChanged);
    }
    if (!previous.constrained && reading.constrained) {
        return event("Düşük Veri Modu açıldı", CapabilityReaction::networkChanged);
    }
    return event("Ağ bağlantısı değişti", CapabilityReaction::networkChanged);
}

}  // namespace

NetworkCapability::NetworkCapability(core::Preferences& preferences, bool observing,
                                     platform::NetworkPathMonitor& monitor, platform::SleepAndLock& sleepAndLock,
                                     core::Clock& clock, core::Scheduler& scheduler, QObject* parent)
    : SwitchedCapability(preferences, CapabilityKind::network, parent),
      observing_(observing),
      monitor_(monitor),
      sleepAndLock_(sleepAndLock),
      clock_(clock),
      scheduler_(scheduler) {
    startIfOn();
}

NetworkCapability::~NetworkCapability() {
    stop();
}

void NetworkCapability::receive(const NetworkSnapshot& reading, const QDateTime& date) {
    if (!enabled()) return;
    if (snapshot_ && *snapshot_ != reading) setEvent(networkEvent(*snapshot_, reading, date));
    setSnapshot(reading);
}

void NetworkCapability::start() {
    if (!observing_) return;
    startMonitor();
    observers_ << connect(&sleepAndLock_, &platform::SleepAndLock::willSleep, this, [this] {
        stopMonitor();
        setSnapshot(std::nullopt);
        setEvent(std::nullopt);
    }) << connect(&sleepAndLock_, &platform::SleepAndLock::didWake, this, [this] {
        if (enabled()) startMonitor();
    });
}

void NetworkCapability::stop() {
    stopMonitor();
    for (const QMetaObject::Connection& observer : observers_) disconnect(observer);
    observers_.clear();
}

void NetworkCapability::stopMonitor() {
    ++generation_;
    pending_.cancel();
    pending_ = {};
    if (path_) {
        disconnect(path_);
        path_ = {};
        monitor_.stop();
    }
}

void NetworkCapability::startMonitor() {
    stopMonitor();
    const quint64 generation = generation_;
    path_ = connect(&monitor_, &platform::NetworkPathMonitor::pathChanged, this,
                    [this, generation](const platform::NetworkPath& path) {
                        deliverLater(NetworkSnapshot::from(path), generation);
                    });
    monitor_.start();
}

void NetworkCapability::deliverLater(const NetworkSnapshot& reading, quint64 generation) {
    if (!enabled() || generation != generation_) return;
    pending_.cancel();
    pending_ = scheduler_.singleShot(settleDelay, this, [this, reading, generation] {
        if (!enabled() || generation != generation_) return;
        receive(reading, clock_.now());
    });
}

void NetworkCapability::clearReading() {
    setSnapshot(std::nullopt);
}

void NetworkCapability::setSnapshot(const std::optional<NetworkSnapshot>& snapshot) {
    core::publish(*this, snapshot_, snapshot, &NetworkCapability::snapshotChanged);
}

}  // namespace tavlo::capabilities
