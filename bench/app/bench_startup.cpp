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

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"

namespace {

constexpr int kTimeoutMs = 10000;
const QByteArray kReadyLine = QByteArrayLiteral("Ready experience ran");

// A home in which onboarding is finished, so tavlo starts in its ready form.
QProcessEnvironment readyHome(const QTemporaryDir& root) {
    const QString home = root.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("TAVLO_DATA_DIR"), home + QStringLiteral("/data"));
    QDir().mkpath(home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    const QString runtime = home + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.domren.tavlo.app.info=true"));

    tavlo::core::Preferences preferences(home + QStringLiteral("/.config/tavlo/preferences.json"));
    preferences.set(tavlo::onboarding::MokuOnboardingGate::defaultsKey, true);
    return environment;
}

void BM_StartupUntilReady(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir root;
        const QProcessEnvironment environment = readyHome(root);
        QProcess tavlo;
        tavlo.setProcessEnvironment(environment);
        tavlo.setProcessChannelMode(QProcess::SeparateChannels);
        tavlo.setReadChannel(QProcess::StandardError);

        QElapsedTimer elapsed;
        elapsed.start();
        tavlo.start(QStringLiteral(TAVLO_PROGRAM), {});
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
