// Time from starting the tavlo process until its ready experience has run:
// onboarding complete, a fresh data folder and home, the offscreen platform.
// The goal is under 300 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../RegisteredBenchmarks.h"
#include "../TimeGoals.h"
#include "ReadyHome.h"
#include "support/BuildPaths.h"

namespace {

const bool kGoalStartupUntilReady =
    tavlo::bench::timeGoal("BM_StartupUntilReady", tavlo::bench::IterationClock::wall, 300, benchmark::kMillisecond,
                           "start until the ready experience ran");

constexpr int kTimeoutMs = 10000;
const QByteArray kReadyLine = QByteArrayLiteral("Ready experience ran");

void BM_StartupUntilReady(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir root;
        const QTemporaryDir runtime(tavlo::test::socketFolderTemplate());
        const QProcessEnvironment environment = tavlo::bench::readyHome(root, runtime, QStringLiteral("offscreen"));
        QProcess tavlo;
        tavlo.setProcessEnvironment(environment);
        tavlo.setProcessChannelMode(QProcess::SeparateChannels);
        tavlo.setReadChannel(QProcess::StandardError);

        QElapsedTimer elapsed;
        elapsed.start();
        tavlo.start(QString::fromUtf8(tavlo::build_paths::kTavloProgram), {});
        QByteArray log;
        while (!log.contains(kReadyLine)) {
            if (!tavlo.waitForReadyRead(kTimeoutMs)) {
                state.SkipWithError("tavlo did not report its ready experience");
                break;
            }
            log += tavlo.readAllStandardError();
        }
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);

        tavlo.terminate();
        tavlo.waitForFinished(kTimeoutMs);
    }
}
BENCHMARK(BM_StartupUntilReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
