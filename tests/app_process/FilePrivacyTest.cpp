#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/FileModes.h"
#include "support/ProgramHome.h"

namespace tavlo::app {
namespace {

// `settled`: what the start is to have done, besides being ready, before it is stopped.
void startUntilReadyAndStop(
    const test::ProgramHome& home, const std::function<bool()>& settled = [] { return true; }) {
    QProcess tavlo;
    home.start(tavlo);
    QByteArray log;
    ASSERT_TRUE(test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs)) << log.toStdString();
    EXPECT_TRUE(QTest::qWaitFor(settled, test::kProgramStartMs));
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
}

// A start on a new account under the usual umask makes its data folder and
// files; like the settings it reads, they are the user's alone.
TEST(FilePrivacy, WhatTavloKeepsForItselfIsTheUsersAloneUnderTheUsualUmask) {
    const test::ScopedUmask usual(022);
    test::ProgramHome home;
    core::Preferences(home.preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true);
    const QString dataHome = home.path() + QStringLiteral("/new-data-home");
    home.environment.remove(QStringLiteral("TAVLO_DATA_DIR"));
    home.environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    const std::filesystem::path data = dataHome.toStdString();
    // The launcher's first entries are written once the applications are listed, a moment after the start.
    ASSERT_NO_FATAL_FAILURE(
        startUntilReadyAndStop(home, [&] { return std::filesystem::exists(data / "tavlo" / "items.json"); }));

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

// Writes each file below `root` empty and open to others, in folders open to others, as an earlier version left them.
void leaveOpen(const std::filesystem::path& root, const std::vector<std::string>& files) {
    for (const std::string& name : files) {
        const std::filesystem::path file = root / name;
        std::filesystem::create_directories(file.parent_path());
        for (std::filesystem::path folder = file.parent_path(); folder != root.parent_path();
             folder = folder.parent_path())
            std::filesystem::permissions(folder, std::filesystem::perms(0755));
        QFile(QString::fromStdString(file.string())).open(QIODevice::WriteOnly);
        std::filesystem::permissions(file, std::filesystem::perms(0644));
    }
}

// An earlier version left its own folders and files open to others; a start makes them the user's alone.
TEST(FilePrivacy, AStartMakesWhatAnEarlierVersionLeftOpenInItsOwnFoldersTheUsersAlone) {
    test::ProgramHome home;
    home.environment.remove(QStringLiteral("TAVLO_DATA_DIR"));
    const std::filesystem::path root = home.path().toStdString();
    leaveOpen(root / ".local/share/tavlo",
              {"items.json", "pocket.json", "config.json", "preferences.json", "meeting-recordings/a/recording.json"});
    leaveOpen(root / ".config/tavlo", {"preferences.json"});
    leaveOpen(root / ".local/state/tavlo", {"live-trace.log"});
    leaveOpen(root / ".cache/tavlo", {"kept"});
    core::Preferences(home.preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true);
    std::filesystem::permissions(home.preferencesPath().toStdString(), std::filesystem::perms(0644));

    ASSERT_NO_FATAL_FAILURE(startUntilReadyAndStop(home));

    for (const char* own : {".local/share/tavlo", ".config/tavlo", ".local/state/tavlo", ".cache/tavlo"}) {
        SCOPED_TRACE(own);
        EXPECT_EQ(test::notPrivateBelow(root / own), (std::map<std::string, mode_t>{}));
    }
}

// A data folder the user named may hold what others should read: it stays as the user made it.
TEST(FilePrivacy, AStartLeavesTheModesOfADataFolderTheUserNamed) {
    test::ProgramHome home;
    const std::filesystem::path named = home.dataFolder().toStdString();
    leaveOpen(named, {"shared/notes.txt"});
    core::Preferences(home.preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true);

    ASSERT_NO_FATAL_FAILURE(startUntilReadyAndStop(home));

    EXPECT_EQ(test::modeOf(named / "shared"), 0755u);
    EXPECT_EQ(test::modeOf(named / "shared/notes.txt"), 0644u);
}

}  // namespace
}  // namespace tavlo::app
