// How often tavlo wakes up, and the processor time it takes, with the vude
// shown for 60 s (after 5 s to settle) in its ready state on an X display
// with a window manager: once with the character's face animating, once
// with motion off ("mokuMotionEnabled" false), when the face is a still
// image. Wake-ups are the growth of the context switches of all threads
// (/proc/PID/task/*/status), and of the main thread alone. Still, the goal
// is no wake-up beyond the island's half-second update.
// Without a display and a session bus the program runs itself again under
// tests/support/with-accessibility, which provides them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../app/TavloProcess.h"
#include "core/Preferences.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 5s;
constexpr auto kMeasured = 60s;

bool displayAndBusReachable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") && QDBusConnection::sessionBus().isConnected();
}

// The vude's panel, a row 62 high, among the process's windows the window manager lists.
bool vudeShown(qint64 pid) {
    for (const auto& window : tavlo::platform::X11DesktopWindows::shared().onScreenWindows())
        if (window.pid == pid && window.bounds && window.bounds->height() == 62) return true;
    return false;
}

void BM_VudeShown(benchmark::State& state) {
    const bool animated = state.range(0) == 1;
    state.SetLabel(animated ? "face animating" : "face still");
    for (auto _ : state) {
        QTemporaryDir root;
        const QTemporaryDir runtime(tavlo::test::socketFolderTemplate());
        const QProcessEnvironment environment = tavlo::bench::readyHome(root, runtime, QStringLiteral("xcb"));
        if (!animated) {
            tavlo::core::Preferences(root.filePath(QStringLiteral(".config/tavlo/preferences.json")))
                .set(QStringLiteral("mokuMotionEnabled"), false);
        }
        QProcess tavlo;
        if (!tavlo::bench::startReady(tavlo, root, environment, QString::fromUtf8(tavlo::build_paths::kTavloProgram))) {
            state.SkipWithError("tavlo did not report its ready experience");
            break;
        }
        QThread::sleep(kSettle.count());
        if (!vudeShown(tavlo.processId())) {
            state.SkipWithError("the vude is not shown");
            break;
        }
        tavlo::bench::measureUse(state, tavlo.processId(), kMeasured);
        tavlo.terminate();
        tavlo.waitForFinished(10000);
    }
}
BENCHMARK(BM_VudeShown)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(displayAndBusReachable, tavlo::build_paths::kAccessibilityWrapper,
                                        "TAVLO_VUDE_IDLE_WRAPPED", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
