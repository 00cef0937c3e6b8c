#pragma once

#include <QString>

#include "core/PreferenceKey.h"

namespace tavlo::core {
class NotificationBus;
}

namespace tavlo::onboarding {

// The one stored switch that says whether first-run setup is finished. Only
// true is ever written; "not finished" is the key being absent, so a value
// written as false by anything else also reads as not finished.
class MokuOnboardingGate {
public:
    static inline const core::PreferenceKey<bool> completed{QStringLiteral("mokuAccountOnboardingCompleted"), false};
    static inline const QString stateDidChange = QStringLiteral("mokuOnboardingStateDidChange");

    MokuOnboardingGate(core::Preferences& preferences, core::NotificationBus& bus);

    static MokuOnboardingGate& shared();

    // Read from the preferences on every call, never cached, so a change made
    // by another writer is seen at once.
    bool isComplete() const;
    void complete();
    void reset();

private:
    core::Preferences& preferences_;
    core::NotificationBus& bus_;
};

}  // namespace tavlo::onboarding
