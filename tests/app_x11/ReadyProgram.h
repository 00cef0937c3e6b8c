#pragma once

#include <QProcess>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/ProgramHome.h"

namespace tavlo::app {

// Starts the program on the test's display in `home` as a user who has finished onboarding, and waits for its ready
// experience; false, with what it logged in `log`, when it ends or stays silent first.
inline bool startReady(test::ProgramHome& home, QProcess& tavlo, QByteArray& log) {
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!core::Preferences(home.preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true))
        return false;
    home.start(tavlo);
    return test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs);
}

}  // namespace tavlo::app
