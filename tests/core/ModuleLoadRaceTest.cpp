#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/BuildPaths.h"

namespace tavlo::core {
namespace {

// A module loads once per process, and GIO loads its modules once, so each run
// is a process of its own, killed past a deadline so that a hang fails the test
// instead of stalling it.
TEST(OptionalModuleLoad, AModuleLoadingOnAWorkerWhileGSettingsStartsOnTheMainThreadNeverHangs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVLO_MODULE_DIR"), QString::fromUtf8(build_paths::kReentrantModuleFolder));
    // GIO loads every GSettings backend module it has while it picks one; memory keeps the run off the session bus.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        QProcess race;
        race.setProcessEnvironment(environment);
        race.start(QString::fromUtf8(build_paths::kModuleLoadRace));
        ASSERT_TRUE(race.waitForStarted()) << race.errorString().toStdString();
        const bool ended = race.waitForFinished(60'000);
        if (!ended) {
            race.kill();
            race.waitForFinished();
        }
        ASSERT_TRUE(ended) << "the module's load and GSettings' start each held the lock the other waited for";
        EXPECT_EQ(race.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(race.exitCode(), 0) << race.readAllStandardError().toStdString();
    }
}

}  // namespace
}  // namespace tavlo::core
