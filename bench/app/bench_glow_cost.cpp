// What the assistant's screen glow costs while it shows, the idle case's
// companion: this process shows the glow over the whole screen of an X
// display with a window manager, as tavlo does after the assistant read a
// window, and its threads' time on a processor (schedstat) and context
// switches (status) are read over 10 s once the glow has faded in, beside the
// same 10 s before it showed. Once without a compositing manager (the glow
// shaped to its band) and once under xcompmgr (the translucent soft band).
// Goal: the process at most 2% of a core while the glow shows.
// Without a display the program runs itself again under tests/support/with-xvfb.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <optional>

#include "../GoalReport.h"
#include "../RunUnderWrapper.h"
#include "../WidgetsBenchmark.h"
#include "TavloProcess.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/Clock.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"

namespace {

using namespace std::chrono_literals;
using namespace tavlo;

constexpr auto kMeasured = 10s;
constexpr double kGoalPercent = 2;

QList<QRect> screenFrames() {
    QList<QRect> frames;
    for (QScreen* screen : QGuiApplication::screens()) frames.append(screen->geometry());
    return frames;
}

// Runs the event loop, as the program does between its events, for `duration`.
void runFor(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds, for at most `limit`; whether it held.
template <typename Predicate>
bool runUntil(Predicate done, std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

struct Share {
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
};

// This process's share of a core and its wake-ups a second over `duration`, its event loop running.
Share measureOwnUse(std::chrono::seconds duration) {
    const qint64 pid = QCoreApplication::applicationPid();
    const bench::Usage before = bench::usageOf(pid);
    runFor(duration);
    const bench::Usage after = bench::usageOf(pid);
    const double seconds = std::chrono::duration<double>(duration).count();
    return {100.0 * double(after.runNanoseconds - before.runNanoseconds) / 1e9 / seconds,
            double(after.switches - before.switches) / seconds};
}

void BM_ScreenGlowShowing(benchmark::State& state) {
    const bool compositing = state.range(0) == 1;
    const char* label = compositing ? "under xcompmgr" : "without a compositor";
    state.SetLabel(label);
    platform::X11DesktopWindows desktop;
    std::optional<QProcess> compositor;
    if (compositing) {
        compositor.emplace();
        compositor->start(QStringLiteral("xcompmgr"), {});
        if (!compositor->waitForStarted(5000) || !runUntil([&] { return desktop.composited(); }, 20s)) {
            state.SkipWithError("xcompmgr did not take the screen");
            return;
        }
    } else if (desktop.composited()) {
        state.SkipWithError("a compositing manager already runs");
        return;
    }
    assistant::tools::ZiboScreenAura glow({core::systemClock(), core::systemScheduler(), desktop,
                                           platform::X11ClickThrough::shared(), screenFrames, [] { return false; },
                                           [] {}});
    for (auto _ : state) {
        const Share before = measureOwnUse(kMeasured);
        glow.beginConversation(std::nullopt);
        if (!runUntil([&] { return glow.panel()->windowHandle()->isExposed(); }, 20s)) {
            state.SkipWithError("the glow did not show");
            break;
        }
        runFor(assistant::tools::ZiboScreenAura::kFadeIn + 500ms);
        const Share showing = measureOwnUse(kMeasured);
        const bool stillShown = glow.isActive() && glow.panel()->windowHandle()->isExposed();
        glow.end();
        runFor(assistant::tools::ZiboScreenAura::kRemoval + 200ms);
        if (!stillShown) {
            state.SkipWithError("the glow went away while it was measured");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
        state.counters["cpu_percent_before"] = before.cpuPercent;
        state.counters["cpu_percent"] = showing.cpuPercent;
        state.counters["wakeups_per_s_before"] = before.wakeupsPerSecond;
        state.counters["wakeups_per_s"] = showing.wakeupsPerSecond;
        bench::reportGoal((std::string("screen glow showing, ") + label + ", share of a core").c_str(),
                          showing.cpuPercent, bench::Bound::atMost, kGoalPercent, "%");
    }
    if (compositor) {
        compositor->terminate();
        compositor->waitForFinished(5000);
    }
}
BENCHMARK(BM_ScreenGlowShowing)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless([] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
                                        tavlo::build_paths::kXvfbWrapper, "TAVLO_GLOW_WRAPPED", argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return tavlo::bench::runBenchmarksWithWidgets(argc, argv);
}
