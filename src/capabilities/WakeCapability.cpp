#include "capabilities/WakeCapability.h"

#include "core/Clock.h"
#include "core/Localization.h"
#include "platform/SleepAndLock.h"

namespace tavlo::capabilities {

namespace {
constexpr qint64 shortestSleepSeconds = 60;
}

WakeCapability::WakeCapability(core::Preferences& preferences, bool observing, platform::SleepAndLock& sleepAndLock,
                               core::Clock& clock, QObject* parent)
    : SwitchedCapability(preferences, CapabilityKind::wake, parent),
      observing_(observing),
      sleepAndLock_(sleepAndLock),
      clock_(clock) {
    startIfOn();
}

WakeCapability::~WakeCapability() {
    stop();
}

std::function<bool()>& WakeCapability::suppressSummary() {
    static std::function<bool()> check = [] { return false; };
    return check;
}

void WakeCapability::sleep(const QDateTime& date) {
    if (!enabled()) return;
    sleptAt_ = date;
    setEvent(std::nullopt);
}

void WakeCapability::wake(const QDateTime& date) {
    if (!enabled() || !sleptAt_) return;
    const QDateTime slept = *sleptAt_;
    sleptAt_.reset();
    if (slept.secsTo(date) < shortestSleepSeconds || suppressSummary()()) return;
    setEvent(CapabilityEvent(core::localized("Tekrar hoş geldin"),
                             core::localized("Bilgisayarın uyandı. Kaldığın yerden devam edebilirsin."), date,
                             CapabilityReaction::wake));
}

void WakeCapability::start() {
    if (!observing_) return;
    observers_ << connect(&sleepAndLock_, &platform::SleepAndLock::willSleep, this, [this] { sleep(clock_.now()); })
               << connect(&sleepAndLock_, &platform::SleepAndLock::didWake, this, [this] { wake(clock_.now()); });
}

void WakeCapability::stop() {
    for (const QMetaObject::Connection& observer : observers_) disconnect(observer);
    observers_.clear();
}

void WakeCapability::clearReading() {
    sleptAt_.reset();
}

}  // namespace tavlo::capabilities
