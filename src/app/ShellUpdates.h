#pragma once

#include "app/ports/MokuUpdates.h"
#include "settings/MokuUpdates.h"

namespace tavlo::onboarding {
class MokuOnboardingGate;
}

namespace tavlo::app {

// The software-update service over no updater: a Linux install is updated by
// its package manager, so none is made, and with "MokuUpdatesEnabled" true the
// start fails. Open work is read from the gate, the conversation hub, the
// meeting and the agenda.
class ShellUpdates : public ports::MokuUpdates {
public:
    explicit ShellUpdates(onboarding::MokuOnboardingGate& gate);

    settings::MokuUpdates& service() { return service_; }
    void start() override { service_.start(); }
    bool shouldDefer() const override { return service_.shouldDefer(); }
    bool canCheck() const override { return service_.canCheck(); }
    void check(std::function<void(const QString&)> answered) override { service_.check(std::move(answered)); }
    QString status() const override { return service_.status(); }

private:
    settings::MokuUpdates service_;
};

}  // namespace tavlo::app
