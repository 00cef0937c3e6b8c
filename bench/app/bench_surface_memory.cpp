// The private memory a running tavlo keeps for each surface a user opens and
// closes again: the real program, in its ready state on an X display with an
// accessibility bus, has each button of its strip pressed over that bus as a
// screen reader's user presses it (the chat, the drawers, the widgets, the
// meetings, the notifications and the settings), and each surface closed again
// as it is closed by hand (bench/app/open-every-surface.py), in 300 rounds of
// six openings. Reported: the process's private dirty memory
// (/proc/PID/smaps_rollup) after every 25 rounds, and its growth per opening
// over the 1,200 openings after 100 rounds of warm-up, in which Qt's caches
// (style sheets, glyphs, the focus chain) reach their sizes: the slope of a
// least-squares line through the reading after each of those rounds, which
// one page more or less at either end does not sway. Goal: nothing kept per
// opening, within a noise bound of 64 bytes an opening (77 kB, 19 pages, over
// those openings): the heap's pages, freed but not given back, and what Xlib
// keeps itself, 24 bytes for each request it notes while it holds the
// connection (three for some openings of the settings window).
// Without a display and the buses the program runs itself again under
// tests/support/with-accessibility, which provides them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <numeric>
#include <string>

#include "../GoalReport.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "TavloProcess.h"
#include "support/BuildPaths.h"

namespace {

constexpr int kRounds = 300;
constexpr int kWarmUpRounds = 100;
constexpr int kReportEvery = 25;
constexpr double kNoiseBytesPerOpening = 64;

bool displayAndBusesReachable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") && QDBusConnection::sessionBus().isConnected();
}

// What the opening script printed: the private dirty kB after each round, and the surfaces a round opened.
struct Rounds {
    QList<double> privateDirtyKb;
    int openingsPerRound = 0;
};

Rounds readRounds(const QByteArray& output) {
    Rounds rounds;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) == "round" && fields.size() == 3) rounds.privateDirtyKb.append(fields[2].toDouble());
        if (fields.value(0) == "openings" && fields.size() == 2) rounds.openingsPerRound = fields[1].toInt();
    }
    return rounds;
}

// The slope of the least-squares line through `values`, taken one step apart.
double slopePerStep(const QList<double>& values) {
    const double count = double(values.size());
    const double meanStep = (count - 1) / 2;
    const double meanValue = std::accumulate(values.cbegin(), values.cend(), 0.0) / count;
    double covariance = 0;
    double variance = 0;
    for (qsizetype step = 0; step < values.size(); ++step) {
        covariance += (double(step) - meanStep) * (values[step] - meanValue);
        variance += (double(step) - meanStep) * (double(step) - meanStep);
    }
    return covariance / variance;
}

void BM_SurfaceOpenings(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir root;
        const QTemporaryDir runtime(tavlo::test::socketFolderTemplate());
        QProcess tavlo;
        const auto stopTavlo = qScopeGuard([&] {
            if (tavlo.state() == QProcess::NotRunning) return;
            tavlo.terminate();
            if (!tavlo.waitForFinished(10000)) tavlo.kill();
            tavlo.waitForFinished(10000);
        });
        QProcessEnvironment environment = tavlo::bench::readyHome(root, runtime, QStringLiteral("xcb"));
        // On the accessibility bus whether or not a screen reader asked for it before tavlo started.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        if (!tavlo::bench::startReady(tavlo, root, environment, QString::fromUtf8(tavlo::build_paths::kTavloProgram))) {
            state.SkipWithError(tavlo::bench::whyNotReady(tavlo, root).c_str());
            return;
        }
        QProcess opener;
        opener.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        opener.start(QStringLiteral("/usr/bin/python3"),
                     QStringList{QString::fromUtf8(tavlo::build_paths::kOpenEverySurfaceScript),
                                 QString::number(tavlo.processId()), QString::number(kRounds),
                                 QString::fromUtf8(tavlo::build_paths::kTestSupportFolder)});
        // Each round takes about half a second; a busy machine is given far longer.
        const bool finished = opener.waitForFinished(30 * 60 * 1000);
        const QByteArray output = opener.readAllStandardOutput();
        const Rounds rounds = readRounds(output);
        if (!finished || opener.exitCode() != 0 || rounds.privateDirtyKb.size() != kRounds ||
            rounds.openingsPerRound == 0) {
            state.SkipWithError(
                ("the surfaces were not all opened and closed: " + output.right(300).toStdString()).c_str());
            return;
        }
        for (int round = kReportEvery; round <= kRounds; round += kReportEvery)
            state.counters["private_dirty_kB_at_round_" + std::to_string(round)] = rounds.privateDirtyKb[round - 1];
        const QList<double> measured = rounds.privateDirtyKb.mid(kWarmUpRounds - 1);
        const double perOpening = slopePerStep(measured) * 1024 / rounds.openingsPerRound;
        const double growthKb = measured.last() - measured.first();
        state.counters["openings"] = kRounds * rounds.openingsPerRound;
        state.counters["growth_kB_after_warm_up"] = growthKb;
        state.counters["growth_B_per_opening"] = perOpening;
        tavlo::bench::reportGoal("private memory kept per surface opening, after warm-up", perOpening,
                                 tavlo::bench::Bound::atMost, kNoiseBytesPerOpening, "B");
    }
}
BENCHMARK(BM_SurfaceOpenings)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(displayAndBusesReachable, tavlo::build_paths::kAccessibilityWrapper,
                                        "TAVLO_SURFACE_MEMORY_WRAPPED", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
