// What the assistant's screen glow costs while it shows, the idle case's
// companion: this process shows the glow over the whole screen of an X
// display with a window manager, as tavlo does after the assistant read a
// window, and its time on a processor (/proc/PID/stat) and its threads'
// context switches (status) are read over 10 s once the glow has faded in, beside the
// same 10 s before it showed. The X server draws what the glow sends it and,
// under a compositing manager, composes the translucent band over the screen
// again at each frame: its time over the same 10 s counts too. Once without a
// compositing manager (the glow shaped to its band) and once under xcompmgr
// (the translucent soft band), on screens of 1280×1024 and 1920×1200, and
// on the larger at scale 2 (QT_SCALE_FACTOR), where the band has four times
// the pixels. Goal: the process, the X server and the compositing manager
// together at most 2% of a core while the glow shows.
// The program runs itself again under tests/support/with-xvfb once for each
// screen, so that the X server it measures is its own Xvfb.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "../GoalReport.h"
#include "../WidgetsBenchmark.h"
#include "TavloProcess.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/Clock.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"
#include "support/PaintCounter.h"

namespace {

using namespace std::chrono_literals;
using namespace tavlo;

constexpr auto kMeasured = 10s;
constexpr double kGoalPercent = 2;
constexpr const char* kWrappedMarker = "TAVLO_GLOW_WRAPPED";
struct ScreenSetting {
    const char* size;
    const char* scale;
};
constexpr ScreenSetting kScreens[] = {{"1280x1024", "1"}, {"1920x1200", "1"}, {"1920x1200", "2"}};
// The band turns once in 4 s: a glow drawn fewer times than this in a second stands still to the eye.
constexpr double kFewestFramesPerSecond = 2;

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

// The X server this program draws on: the Xvfb the wrapper started beside it, a child of the same wrapper.
std::optional<qint64> xServerPid() {
    const qint64 wrapper = getppid();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (command) state parent ...": the command may hold spaces and parentheses, so read from its end.
        const QByteArray line = stat.readAll();
        const qsizetype commandEnd = line.lastIndexOf(')');
        const QByteArray command = line.mid(line.indexOf('(') + 1, commandEnd - line.indexOf('(') - 1);
        const qint64 parent = line.mid(commandEnd + 2).split(' ').value(1).toLongLong();
        if (command == "Xvfb" && parent == wrapper) return pid;
    }
    return std::nullopt;
}

// The processes whose time counts, each as a share of a core over one interval.
struct Shares {
    double own = 0;
    double xServer = 0;
    double compositor = 0;
    double ownWakeupsPerSecond = 0;
    double together() const { return own + xServer + compositor; }
};

// Each process's share of a core over `duration`, this program's event loop running; `compositor` 0 when none runs.
Shares measureUse(std::chrono::seconds duration, qint64 xServer, qint64 compositor) {
    const qint64 own = QCoreApplication::applicationPid();
    const bench::Usage ownBefore = bench::usageOf(own);
    const bench::Usage xBefore = bench::usageOf(xServer);
    const bench::Usage compositorBefore = compositor != 0 ? bench::usageOf(compositor) : bench::Usage{};
    runFor(duration);
    const bench::Usage ownAfter = bench::usageOf(own);
    const bench::Usage xAfter = bench::usageOf(xServer);
    const bench::Usage compositorAfter = compositor != 0 ? bench::usageOf(compositor) : bench::Usage{};
    const double seconds = std::chrono::duration<double>(duration).count();
    const auto share = [&](const bench::Usage& before, const bench::Usage& after) {
        return 100.0 * double(bench::usageBetween(before, after).runNanoseconds) / 1e9 / seconds;
    };
    return {share(ownBefore, ownAfter), share(xBefore, xAfter), share(compositorBefore, compositorAfter),
            double(bench::usageBetween(ownBefore, ownAfter).switches) / seconds};
}

// The screen's pixel in the middle of its top edge, where the glow's sharp line runs.
QRgb topEdgePixel() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, screen->geometry().width() / 2, 1, 1, 1).toImage().pixel(0, 0);
}

void BM_ScreenGlowShowing(benchmark::State& state) {
    const bool compositing = state.range(0) == 1;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const std::string label = std::to_string(qRound(screen.width() * scale)) + "x" +
                              std::to_string(qRound(screen.height() * scale)) + " at scale " +
                              QString::number(scale).toStdString() +
                              (compositing ? " under xcompmgr" : " without a compositor");
    state.SetLabel(label);
    const std::optional<qint64> xServer = xServerPid();
    if (!xServer) {
        state.SkipWithError("the X server's process was not found");
        return;
    }
    platform::X11DesktopWindows desktop;
    std::optional<QProcess> compositor;
    const auto stopCompositor = qScopeGuard([&] {
        if (!compositor) return;
        compositor->terminate();
        compositor->waitForFinished(5000);
    });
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
    const qint64 compositorPid = compositor ? compositor->processId() : 0;
    assistant::tools::ZiboScreenAura glow({core::systemClock(), core::systemScheduler(), desktop,
                                           platform::X11ClickThrough::shared(), screenFrames, [] { return false; },
                                           [] {}});
    for (auto _ : state) {
        const QRgb withoutGlow = topEdgePixel();
        const Shares before = measureUse(kMeasured, *xServer, compositorPid);
        glow.beginConversation(std::nullopt);
        if (!runUntil([&] { return glow.panel()->windowHandle()->isExposed(); }, 20s)) {
            state.SkipWithError("the glow did not show");
            break;
        }
        runFor(assistant::tools::ZiboScreenAura::kFadeIn + 500ms);
        // What the screen shows, read back from the X server: the glow's line, drawn and composed.
        const bool drawn = topEdgePixel() != withoutGlow;
        test::PaintCounter frames(*glow.view());
        const Shares showing = measureUse(kMeasured, *xServer, compositorPid);
        const bool stillShown = glow.isActive() && glow.panel()->windowHandle()->isExposed();
        const double framesPerSecond = frames.paints / std::chrono::duration<double>(kMeasured).count();
        glow.end();
        runFor(assistant::tools::ZiboScreenAura::kRemoval + 200ms);
        if (!drawn) {
            state.SkipWithError("the screen did not show the glow");
            break;
        }
        if (!stillShown) {
            state.SkipWithError("the glow went away while it was measured");
            break;
        }
        if (framesPerSecond < kFewestFramesPerSecond) {
            state.SkipWithError("the glow was not drawn while it was measured");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
        state.counters["cpu_percent_before"] = before.own;
        state.counters["cpu_percent"] = showing.own;
        state.counters["x_cpu_percent_before"] = before.xServer;
        state.counters["x_cpu_percent"] = showing.xServer;
        state.counters["together_percent"] = showing.together();
        if (compositor) state.counters["compositor_cpu_percent"] = showing.compositor;
        state.counters["frames_per_s"] = framesPerSecond;
        state.counters["wakeups_per_s_before"] = before.ownWakeupsPerSecond;
        state.counters["wakeups_per_s"] = showing.ownWakeupsPerSecond;
        bench::reportGoal(("screen glow showing, " + label + ", share of a core with the X server's" +
                           (compositor ? " and the compositor's" : ""))
                              .c_str(),
                          showing.together(), bench::Bound::atMost, kGoalPercent, "%");
    }
}
BENCHMARK(BM_ScreenGlowShowing)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Runs this program again under the Xvfb wrapper once for each screen size, one after the other; fails when any
// run failed.
int runOnEachScreenSize(int argc, char** argv) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int status = 0;
    for (const ScreenSetting& screen : kScreens) {
        std::printf("== screen %s at scale %s\n", screen.size, screen.scale);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) {
            setenv("TAVLO_TEST_SCREEN", screen.size, 1);
            setenv("QT_SCALE_FACTOR", screen.scale, 1);
            setenv(kWrappedMarker, "1", 1);
            std::vector<char*> arguments{const_cast<char*>(build_paths::kXvfbWrapper), self.data()};
            for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
            arguments.push_back(nullptr);
            execv(build_paths::kXvfbWrapper, arguments.data());
            std::perror(build_paths::kXvfbWrapper);
            _exit(127);
        }
        int childStatus = 0;
        if (waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(kWrappedMarker)) return runOnEachScreenSize(argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return tavlo::bench::runBenchmarksWithWidgets(argc, argv);
}
