#pragma once

#include "app/ports/MokuUpdates.h"

namespace tavlo::onboarding {
class MokuOnboardingGate;
}

namespace tavlo::app::placeholders {

// Until the updates subsystem exists: no updater framework runs, so a check
// never becomes possible; the status says why.
class PlaceholderUpdates : public ports::MokuUpdates {
public:
    explicit PlaceholderUpdates(onboarding::MokuOnboardingGate& gate) : gate_(gate) {}

    void start() override;
    bool shouldDefer() const override;
    bool canCheck() const override { return false; }
    void check() override {}
    QString status() const override { return status_; }

private:
    onboarding::MokuOnboardingGate& gate_;
    QString status_;
};

}  // namespace tavlo::app::placeholders
