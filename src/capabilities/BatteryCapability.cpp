#include "capabilities/BatteryCapability.h"

#include "core/Localization.h"
#include "core/Published.h"
#include "platform/PowerSupply.h"

namespace tavlo::capabilities {

namespace {

constexpr std::chrono::seconds pollInterval{30};

// The first rule that applies, in order; the power state outranks charging,
// which outranks a full battery.
std::optional<CapabilityEvent> batteryEvent(const BatterySnapshot& previous, const BatterySnapshot& reading,
                                            const QDateTime& date) {
    auto event = [&](const char* title, CapabilityReaction reaction) {
        return CapabilityEvent(core::localized(title), reading.label(), date, reaction);
    };
    if (previous.onBattery != reading.onBattery) {
        return reading.onBattery ? event("Şarj bağlantısı kesildi", CapabilityReaction::powerDisconnected)
                                 : event("Güç kaynağı bağlandı", CapabilityReaction::powerConnected);
    }
    if (!previous.charging && reading.charging) {
        return event("Pil şarj olmaya başladı", CapabilityReaction::powerConnected);
    }
    if (previous.percent <= 99 && reading.percent == 100 && !reading.onBattery) {
        return event("Pilin tamamen doldu", CapabilityReaction::powerConnected);
    }
    return std::nullopt;
}

}  // namespace

BatteryCapability::BatteryCapability(core::Preferences& preferences, bool observing, Reader read,
                                     platform::PowerSupply& changes, core::Clock& clock, core::Scheduler& scheduler,
                                     QObject* parent)
    : SwitchedCapability(preferences, CapabilityKind::battery, parent),
      observing_(observing),
      read_(std::move(read)),
      changes_(changes),
      clock_(clock),
      scheduler_(scheduler) {
    startIfOn();
}

BatteryCapability::~BatteryCapability() {
    stop();
}

void BatteryCapability::refresh(const QDateTime& date) {
    if (!enabled()) return;
    const std::optional<BatterySnapshot> reading = read_();
    if (!reading) {
        setEvent(std::nullopt);
        setSnapshot(std::nullopt);
        return;
    }
    if (snapshot_) {
        if (std::optional<CapabilityEvent> event = batteryEvent(*snapshot_, *reading, date)) setEvent(event);
    }
    setSnapshot(reading);
}

void BatteryCapability::start() {
    refresh(clock_.now());
    if (!observing_) return;
    powerSource_ = connect(&changes_, &platform::PowerSupply::changed, this, [this] { refresh(clock_.now()); });
    timer_.cancel();
    timer_ = scheduler_.repeating(pollInterval, this, [this] { refresh(clock_.now()); });
}

void BatteryCapability::stop() {
    timer_.cancel();
    timer_ = {};
    disconnect(powerSource_);
    powerSource_ = {};
}

void BatteryCapability::clearReading() {
    setSnapshot(std::nullopt);
}

void BatteryCapability::setSnapshot(const std::optional<BatterySnapshot>& snapshot) {
    core::publish(*this, snapshot_, snapshot, &BatteryCapability::snapshotChanged);
}

}  // namespace tavlo::capabilities
