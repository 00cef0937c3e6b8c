// Time from starting the tavlo process until its tray icon is mapped in a
// real tray host, seen from outside as a user sees it: a fresh ready home on
// an X display with a session bus, trayer as the tray, and this program as
// another X client that follows trayer's windows (goals: under 150 ms, and at
// most 1.2 times the peer's time below).
// The counter `ready_ms` is when tavlo logged its ready experience; `cpu_ms`
// is the processor time tavlo's threads had used when its icon was mapped,
// which a busy machine stretches far less than the wall-clock time, and
// `cpu_ratio` the ratio of its median to the peer's, read the same way.
// The peer, the smallest Qt Widgets program that shows a tray icon
// (floor/SmallestTrayProgram.cpp), starts beside each tavlo, before it and
// after it in turn, and is timed the same way: the ratio of the medians is
// what tavlo adds to Qt's own start.
// Without a display and a session bus the program runs itself again under
// tests/support/with-accessibility, which provides them.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "ReadyHome.h"
#include "support/BuildPaths.h"

namespace {

constexpr int kTimeoutMs = 20000;
constexpr double kGoalMs = 150;
constexpr double kGoalPeerRatio = 1.2;

// The processor time a process's threads have used so far, from the kernel's
// scheduler statistics (nanoseconds, first field of each thread's schedstat).
double processorMilliseconds(qint64 pid) {
    double nanoseconds = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly)) nanoseconds += stat.readAll().split(' ').value(0).toDouble();
    }
    return nanoseconds / 1e6;
}

bool displayAndBusReachable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") && QDBusConnection::sessionBus().isConnected();
}

// An X client that tells when a window of another client is mapped inside the
// tray host's windows: the tray icon as the panel shows it.
class TrayWatch {
public:
    TrayWatch() : connection_(xcb_connect(nullptr, &screenNumber_)) {}
    ~TrayWatch() { xcb_disconnect(connection_); }
    TrayWatch(const TrayWatch&) = delete;
    TrayWatch& operator=(const TrayWatch&) = delete;

    bool connected() const { return !xcb_connection_has_error(connection_); }

    // Waits until a tray host owns the tray selection, then follows every window.
    bool waitForTrayHost() {
        const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber_);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, name.size(), name.c_str()), nullptr),
            &free);
        if (!atom) return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kTimeoutMs) {
            std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
                xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr),
                &free);
            if (owner && owner->owner != XCB_NONE) {
                const uint32_t mask = xcb_get_setup(connection_)->resource_id_mask;
                hostBase_ = owner->owner & ~mask;
                followTree(root());
                xcb_flush(connection_);
                return true;
            }
            // The tray host's own start, not tavlo's, is being waited for here.
            QThread::msleep(20);
        }
        return false;
    }

    // Reads the events already queued and forgets what they said.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            handle(event);
            free(event);
        }
        mapped_ = false;
        embedded_.clear();
    }

    // Waits for an icon to be mapped into the tray host; false after `timeoutMs`.
    bool waitForIcon(int timeoutMs) {
        QElapsedTimer waited;
        waited.start();
        while (!mapped_) {
            const int left = timeoutMs - int(waited.elapsed());
            if (left <= 0) return false;
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            if (xcb_poll_for_queued_event(connection_) == nullptr) poll(&descriptor, 1, left);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                handle(event);
                free(event);
            }
            if (xcb_connection_has_error(connection_)) return false;
        }
        return true;
    }

private:
    xcb_window_t root() const {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber_; ++i) xcb_screen_next(&screens);
        return screens.data->root;
    }

    bool ofHost(xcb_window_t window) const {
        return (window & ~xcb_get_setup(connection_)->resource_id_mask) == hostBase_;
    }

    void follow(xcb_window_t window) {
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
    }

    void followTree(xcb_window_t window) {
        follow(window);
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr), &free);
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) followTree(children[i]);
    }

    bool viewable(xcb_window_t window) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    void handle(xcb_generic_event_t* event) {
        switch (event->response_type & ~0x80) {
            case XCB_CREATE_NOTIFY: {
                // New windows are followed at once, so their children's mapping is seen too.
                follow(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
                xcb_flush(connection_);
                break;
            }
            case XCB_REPARENT_NOTIFY: {
                const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
                if (!ofHost(reparent->window) && ofHost(reparent->parent)) {
                    embedded_.insert(reparent->window);
                    // Mapped before this client asked to follow it.
                    if (viewable(reparent->window)) mapped_ = true;
                }
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (embedded_.contains(map->window)) mapped_ = true;
                break;
            }
            default:
                break;
        }
    }

    int screenNumber_ = 0;
    xcb_connection_t* connection_;
    uint32_t hostBase_ = 0;
    QSet<xcb_window_t> embedded_;
    bool mapped_ = false;
};

// Starts `program` and waits until its icon is mapped in the tray host;
// the time it took in milliseconds, none when no icon came.
std::optional<double> timeUntilIcon(TrayWatch& watch, QProcess& process, const QString& program) {
    watch.drain();
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(program, {});
    if (!watch.waitForIcon(kTimeoutMs)) return std::nullopt;
    return double(elapsed.nsecsElapsed()) / 1e6;
}

// Ends a program this benchmark started, killing it when it does not end on a request.
void stopProgram(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (process.waitForFinished(kTimeoutMs)) return;
    process.kill();
    process.waitForFinished(kTimeoutMs);
}

// The last line tavlo wrote to its log at `path`, to follow a failure of its own; empty when it wrote none.
std::string logTail(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray last = file.readAll().trimmed().split('\n').constLast();
    return last.isEmpty() ? std::string() : "; its log ends: " + last.toStdString();
}

// Why `name` showed no icon in time, naming who failed: the harness (it could not start the program, or its tray
// host or X connection went away) or the program (it ended early, or ran on without mapping an icon).
std::string whyNoIcon(const QString& name, const QProcess& process, const QProcess& trayer, const TrayWatch& watch) {
    const std::string program = name.toStdString();
    if (process.error() == QProcess::FailedToStart)
        return "the harness failed: it could not start " + program + " (" + process.errorString().toStdString() + ")";
    if (!watch.connected()) return "the harness failed: its connection to the X server broke";
    if (trayer.state() != QProcess::Running) return "the harness failed: its tray host, trayer, ended";
    if (process.state() == QProcess::NotRunning) {
        if (process.exitStatus() == QProcess::CrashExit)
            return program + " failed: it crashed before its icon was mapped";
        return program + " failed: it exited with status " + std::to_string(process.exitCode()) +
               " before its icon was mapped";
    }
    return program + " failed: it ran for " + std::to_string(kTimeoutMs / 1000) + " s without mapping its tray icon";
}

// One program's times until its icon, in the order it started in.
struct IconTimes {
    std::vector<double> first;   // started before the other program
    std::vector<double> second;  // started after the other program stopped

    void add(double ms, bool startedFirst) { (startedFirst ? first : second).push_back(ms); }
    std::vector<double> all() const {
        std::vector<double> times = first;
        times.insert(times.end(), second.begin(), second.end());
        return times;
    }
    static double medianOf(const std::vector<double>& times) { return times.empty() ? 0 : tavlo::bench::median(times); }
};

// tavlo and its peer, the smallest Qt program with a tray icon, start in
// turn, so that both see the same load; which of them starts first
// alternates, since the one that starts right after the other stopped meets
// a warmer machine.
void BM_StartupUntilTrayIcon(benchmark::State& state) {
    TrayWatch watch;
    if (!watch.connected()) return state.SkipWithError("no X display");
    QProcess trayer;
    const auto stopTrayer = qScopeGuard([&] { stopProgram(trayer); });
    trayer.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                            "24", "--SetDockType", "true", "--transparent", "false"});
    if (!trayer.waitForStarted(5000) || !watch.waitForTrayHost()) return state.SkipWithError("trayer did not start");

    double readyMs = 0;
    double processorMs = 0;
    IconTimes tavloTimes, peerTimes;
    std::vector<double> tavloProcessorMs, peerProcessorMs;
    bool tavloFirst = true;
    for (auto _ : state) {
        QTemporaryDir root;
        const QTemporaryDir runtime(tavlo::test::socketFolderTemplate());
        const QProcessEnvironment environment = tavlo::bench::readyHome(root, runtime, QStringLiteral("xcb"));
        const auto runTavlo = [&]() -> std::optional<std::string> {
            QProcess tavlo;
            const auto stopTavlo = qScopeGuard([&] { stopProgram(tavlo); });
            tavlo.setProcessEnvironment(environment);
            const QString log = root.filePath(QStringLiteral("tavlo.log"));
            tavlo.setStandardErrorFile(log);
            tavlo.setStandardOutputFile(QProcess::nullDevice());
            QElapsedTimer sinceStart;
            sinceStart.start();
            const std::optional<double> tavloMs =
                timeUntilIcon(watch, tavlo, QString::fromUtf8(tavlo::build_paths::kTavloProgram));
            if (!tavloMs) return whyNoIcon(QStringLiteral("tavlo"), tavlo, trayer, watch) + logTail(log);
            state.SetIterationTime(*tavloMs / 1e3);
            tavloTimes.add(*tavloMs, tavloFirst);
            tavloProcessorMs.push_back(processorMilliseconds(tavlo.processId()));
            processorMs += tavloProcessorMs.back();
            // The ready experience still runs, after the icon.
            const auto ready = [&] {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("Ready experience ran");
            };
            while (!ready() && sinceStart.elapsed() < kTimeoutMs) QThread::msleep(5);
            if (!ready()) return "tavlo failed: it did not report its ready experience" + logTail(log);
            readyMs += double(sinceStart.elapsed());
            return std::nullopt;
        };
        const auto runPeer = [&]() -> std::optional<std::string> {
            QProcess peer;
            const auto stopPeer = qScopeGuard([&] { stopProgram(peer); });
            peer.setProcessEnvironment(environment);
            peer.setStandardOutputFile(QProcess::nullDevice());
            peer.setStandardErrorFile(QProcess::nullDevice());
            const std::optional<double> peerMs =
                timeUntilIcon(watch, peer, QString::fromUtf8(tavlo::build_paths::kSmallestTrayProgram));
            if (!peerMs) return whyNoIcon(QStringLiteral("the smallest tray program"), peer, trayer, watch);
            peerTimes.add(*peerMs, !tavloFirst);
            peerProcessorMs.push_back(processorMilliseconds(peer.processId()));
            return std::nullopt;
        };
        std::optional<std::string> failure = tavloFirst ? runTavlo() : runPeer();
        if (!failure) failure = tavloFirst ? runPeer() : runTavlo();
        if (failure) {
            state.SkipWithError(failure->c_str());
            break;
        }
        tavloFirst = !tavloFirst;
    }
    if (tavloTimes.all().empty() || peerTimes.all().empty()) return;
    const double tavloMedian = tavlo::bench::median(tavloTimes.all());
    const double peerMedian = tavlo::bench::median(peerTimes.all());
    state.counters["ready_ms"] = benchmark::Counter(readyMs, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(processorMs, benchmark::Counter::kAvgIterations);
    state.counters["tavlo_median_ms"] = tavloMedian;
    state.counters["peer_median_ms"] = peerMedian;
    state.counters["ratio"] = tavloMedian / peerMedian;
    const double tavloProcessorMedian = tavlo::bench::median(tavloProcessorMs);
    const double peerProcessorMedian = tavlo::bench::median(peerProcessorMs);
    state.counters["cpu_ratio"] = tavloProcessorMedian / peerProcessorMedian;
    std::printf(
        "start to tray icon: tavlo median %.0f ms (%.0f ms started first, %.0f ms second), peer smallest Qt tray "
        "program median %.0f ms (%.0f ms first, %.0f ms second)\n",
        tavloMedian, IconTimes::medianOf(tavloTimes.first), IconTimes::medianOf(tavloTimes.second), peerMedian,
        IconTimes::medianOf(peerTimes.first), IconTimes::medianOf(peerTimes.second));
    std::printf("processor time until the icon: tavlo median %.0f ms, peer median %.0f ms (%.2fx)\n",
                tavloProcessorMedian, peerProcessorMedian, tavloProcessorMedian / peerProcessorMedian);
    tavlo::bench::reportGoal("start to tray icon, tavlo median", tavloMedian, tavlo::bench::Bound::under, kGoalMs,
                             "ms");
    tavlo::bench::reportGoal("start to tray icon, tavlo's median to the peer's", tavloMedian / peerMedian,
                             tavlo::bench::Bound::atMost, kGoalPeerRatio, "x");
}
BENCHMARK(BM_StartupUntilTrayIcon)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(displayAndBusReachable, tavlo::build_paths::kAccessibilityWrapper,
                                        "TAVLO_TRAY_WRAPPED", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
