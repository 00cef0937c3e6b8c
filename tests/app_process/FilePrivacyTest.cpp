#include <gtest/gtest.h>

#include <filesystem>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/FileModes.h"
#include "support/ProgramHome.h"

namespace tavlo::app {
namespace {

// A start on a new account under the usual umask makes its data folder and
// files; like the settings it reads, they are the user's alone.
TEST(FilePrivacy, WhatTavloKeepsForItselfIsTheUsersAloneUnderTheUsualUmask) {
    const test::ScopedUmask usual(022);
    test::ProgramHome home;
    core::Preferences(home.preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true);
    const QString dataHome = home.path() + QStringLiteral("/new-data-home");
    home.environment.remove(QStringLiteral("TAVLO_DATA_DIR"));
    home.environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    QProcess tavlo;
    home.start(tavlo);
    QByteArray log;
    ASSERT_TRUE(test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs)) << log.toStdString();
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));

    const std::filesystem::path data = dataHome.toStdString();
    ASSERT_TRUE(std::filesystem::exists(data / "tavlo" / "items.json"));
    EXPECT_EQ(test::notPrivateBelow(data), (std::map<std::string, mode_t>{}));
    const std::filesystem::path root = home.path().toStdString();
    for (const char* own : {".config/tavlo", ".local/state/tavlo", ".cache/tavlo"}) {
        SCOPED_TRACE(own);
        if (std::filesystem::exists(root / own)) {
            EXPECT_EQ(test::notPrivateBelow(root / own), (std::map<std::string, mode_t>{}));
        }
    }
    EXPECT_TRUE(std::filesystem::exists(root / ".config/tavlo/preferences.json"));
}

}  // namespace
}  // namespace tavlo::app
