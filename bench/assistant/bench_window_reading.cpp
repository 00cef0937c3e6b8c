// Reading a window of about 300 controls over AT-SPI beside its peer, a
// pyatspi walk of the same window (tests/support/pyatspi-window-walk.py),
// for a GTK 3, a GTK 4 and a Qt window: each fixture holds 297 extra buttons.
// Both do the same work, the whole window: the reader is given no smaller
// limit than the window (GTK 4's labels inside its buttons would stop it at
// the screen tools' 300) and the peer walks every element. Two reads are
// timed, as users meet them: the first read, by a reader and accessibility
// made for it, and a read after the window changed (a button added), by a
// reader that read it before. The peer walks twice after each change: with
// pyatspi's cache dropped first, so that it asks the application again, and
// as a screen reader walks, inside pyatspi's event loop from the cache it
// keeps between walks and mends from the application's events. The changes,
// reads and walks alternate in one run, so all meet the same load. The goal
// is each read in at most a quarter of the walk without its cache and no
// slower than the walk from its cache. Every read and walk looks for the
// button just added: a read that misses it fails, and a walk that misses it
// read a stale window, which is reported as such and is no time to beat.
// GTK 4 is read once more with a popover of the window open, as the reader
// then asks the application for each element's children rather than taking
// them from its cache.
// Without an accessibility bus the program runs itself again under
// tests/support/with-accessibility, which provides one.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/BuildPaths.h"

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kExtraButtons = 297;
// To the walk with its cache dropped, and to the walk from its cache.
constexpr double kGoalToFreshWalk = 0.25;
constexpr double kGoalToCachedWalk = 1;
// A limit no fixture reaches, so that the reader lists the whole window.
constexpr int kWholeWindow = tavlo::assistant::tools::WindowReader::kMaxTaken;
const QString kTitle = QStringLiteral("Erişim");

bool accessibilityBusReachable() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    return reply.type() == QDBusMessage::ReplyMessage;
}

// The next line the process writes, without its line feed; empty when none comes in time.
QByteArray lineOf(QProcess& process, int timeoutMs) {
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(timeoutMs)) return {};
    }
    return process.readLine().trimmed();
}

// A window of the toolkit (3 or 4: GTK, 0: Qt) with the extra buttons, shown.
class FixtureWindow {
public:
    explicit FixtureWindow(int toolkit) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (toolkit == 0) {
            process_.start(QString::fromUtf8(tavlo::build_paths::kAccessibleFixture),
                           {QStringLiteral("--many"), QString::number(kExtraButtons)});
        } else {
            process_.start(QString::fromUtf8(tavlo::build_paths::kGtkFixture),
                           {QString::number(toolkit), QStringLiteral("org.example.Many"), kTitle,
                            QStringLiteral("many"), QString::number(kExtraButtons)});
        }
        if (!process_.waitForStarted()) return;
        // GTK's window says where its focus went before it says it is shown.
        for (QByteArray line = lineOf(process_, 30000); !line.isEmpty() && !shown_; line = lineOf(process_, 30000)) {
            shown_ = line.startsWith("ready");
        }
    }
    ~FixtureWindow() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
    }
    bool shown() const { return shown_; }
    qint64 pid() const { return process_.processId(); }
    // Adds a button and waits until the window shows it; false when it did not in time.
    bool change() {
        if (!command("add")) return false;
        ++added_;
        return true;
    }
    // Gives the fixture a command and waits until it is done; false when it was not in time.
    bool command(const QByteArray& name) {
        process_.write(name + "\n");
        for (QByteArray line = lineOf(process_, 30000); !line.isEmpty(); line = lineOf(process_, 30000)) {
            if (line == "changed " + name) return true;
        }
        return false;
    }
    // The name of the button the latest change added, as the fixtures name them: "Ek", "Ek 2", "Ek 3"...
    QString addedName() const { return added_ <= 1 ? QStringLiteral("Ek") : QStringLiteral("Ek %1").arg(added_); }

private:
    QProcess process_;
    bool shown_ = false;
    int added_ = 0;
};

// The peer: pyatspi walking the window on request.
class PyatspiWalk {
public:
    enum class Cache { dropped, kept };

    PyatspiWalk(qint64 pid, Cache cache) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Beside the GTK window's script in the checkout.
        process_.start(QFileInfo(QString::fromUtf8(tavlo::build_paths::kGtkFixture))
                           .dir()
                           .filePath(QStringLiteral("pyatspi-window-walk.py")),
                       cache == Cache::dropped
                           ? QStringList{QString::number(pid)}
                           : QStringList{QString::number(pid), QStringLiteral("--as-screen-reader")});
        ready_ = process_.waitForStarted() && lineOf(process_, 30000) == "ready";
    }
    ~PyatspiWalk() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
    }
    bool ready() const { return ready_; }

    struct Walk {
        Milliseconds time;   // as the peer measures it
        int elements = 0;    // visited
        bool found = false;  // one of them bore the name asked for
    };
    // A walk that looks for an element named `wanted` on its way.
    std::optional<Walk> walk(const QString& wanted) {
        process_.write("walk " + wanted.toUtf8() + "\n");
        const QList<QByteArray> answer = lineOf(process_, 120000).split(' ');
        if (answer.size() != 3) return std::nullopt;
        return Walk{Milliseconds(answer.at(0).toDouble()), answer.at(1).toInt(), answer.at(2) == "1"};
    }

private:
    QProcess process_;
    bool ready_ = false;
};

// One kind of read's times and what it listed.
struct TimedReads {
    std::vector<Milliseconds> times;
    int listed = 0;
    bool whole = true;
    bool listedEachAdded = true;

    void take(tavlo::assistant::tools::WindowReader& reader, qint64 pid, const QString& added) {
        const auto started = std::chrono::steady_clock::now();
        const QString text = reader.read(pid, /*window: only read, never acted on*/ 0, kTitle, kWholeWindow);
        times.push_back(std::chrono::steady_clock::now() - started);
        benchmark::DoNotOptimize(text);
        const QList<tavlo::assistant::tools::WindowReader::Entry>& entries = reader.table().entries;
        listed = int(entries.size());
        whole = whole && listed > kExtraButtons && listed < kWholeWindow;
        listedEachAdded = listedEachAdded && std::any_of(entries.begin(), entries.end(),
                                                         [&](const auto& entry) { return entry.name == added; });
    }
    double median() const { return tavlo::bench::median(times).count(); }
};

// One peer's walks: the times of those that listed the button just added,
// and how many did not. A walk that misses what changed read a stale window:
// its time is no time to beat.
struct PeerWalks {
    explicit PeerWalks(const char* kindOfWalk) : kind(kindOfWalk) {}

    const char* kind;
    std::vector<Milliseconds> times;
    int missed = 0;
    int elements = 0;

    void add(const PyatspiWalk::Walk& walk) {
        elements = walk.elements;
        if (walk.found)
            times.push_back(walk.time);
        else
            ++missed;
    }
    // The median of the walks that saw the change; none when any missed it.
    std::optional<double> comparable() const {
        if (missed > 0 || times.empty()) return std::nullopt;
        return tavlo::bench::median(times).count();
    }
    void describe(const char* toolkit) const {
        if (missed > 0)
            std::printf(
                "%s: the pyatspi walk %s missed the button just added in %d of %zu walks: a stale window, no "
                "time to compare with\n",
                toolkit, kind, missed, size_t(missed) + times.size());
    }
};

void reportAgainstWalks(const std::string& what, double read, const PeerWalks& fresh, const PeerWalks& cached) {
    if (const std::optional<double> walk = fresh.comparable())
        tavlo::bench::reportGoal((what + " to the pyatspi walk's " + fresh.kind).c_str(), read / *walk,
                                 tavlo::bench::Bound::atMost, kGoalToFreshWalk, "x");
    if (const std::optional<double> walk = cached.comparable())
        tavlo::bench::reportGoal((what + " to the pyatspi walk's " + cached.kind).c_str(), read / *walk,
                                 tavlo::bench::Bound::atMost, kGoalToCachedWalk, "x");
}

void BM_ReadWindowBesidePyatspi(benchmark::State& state) {
    using tavlo::assistant::tools::WindowReader;
    const int toolkit = int(state.range(0));
    const bool withPopover = state.range(1) != 0;
    const char* toolkitName = withPopover    ? "GTK 4 with a popover open"
                              : toolkit == 3 ? "GTK 3"
                              : toolkit == 4 ? "GTK 4"
                                             : "Qt";
    state.SetLabel(toolkitName);
    FixtureWindow window(toolkit);
    if (!window.shown()) {
        state.SkipWithError("the fixture did not start");
        return;
    }
    if (withPopover && !window.command("popover")) {
        state.SkipWithError("the popover did not open");
        return;
    }
    tavlo::platform::AtSpiAccessibility accessibility;
    WindowReader reader(accessibility, WindowReader::sleep);
    for (int attempt = 0; attempt < 200 && !accessibility.application(window.pid()); ++attempt) QThread::msleep(100);
    PyatspiWalk peer(window.pid(), PyatspiWalk::Cache::dropped);
    PyatspiWalk screenReader(window.pid(), PyatspiWalk::Cache::kept);
    if (!peer.ready() || !screenReader.ready()) {
        state.SkipWithError("the pyatspi walk did not start (python3-pyatspi missing?)");
        return;
    }
    // What a read after a change follows.
    reader.read(window.pid(), 0, kTitle, kWholeWindow);
    if (reader.table().entries.size() <= kExtraButtons) {
        state.SkipWithError("the window could not be read");
        return;
    }
    TimedReads firstReads;
    TimedReads changedReads;
    PeerWalks dropped{"with its cache dropped"};
    PeerWalks cached{"from its cache"};
    for (auto _ : state) {
        if (!window.change()) {
            state.SkipWithError("the window did not change");
            return;
        }
        const QString added = window.addedName();
        changedReads.take(reader, window.pid(), added);
        state.SetIterationTime(std::chrono::duration<double>(changedReads.times.back()).count());
        {
            tavlo::platform::AtSpiAccessibility firstAccessibility;
            WindowReader firstReader(firstAccessibility, WindowReader::sleep);
            firstReads.take(firstReader, window.pid(), added);
        }
        const auto droppedWalk = peer.walk(added);
        const auto cachedWalk = screenReader.walk(added);
        if (!droppedWalk || !cachedWalk) {
            state.SkipWithError("the pyatspi walk gave no answer");
            return;
        }
        dropped.add(*droppedWalk);
        cached.add(*cachedWalk);
    }
    state.counters["listed"] = changedReads.listed;
    state.counters["peer_elements"] = cached.elements;
    state.counters["first_read_median_ms"] = firstReads.median();
    state.counters["changed_read_median_ms"] = changedReads.median();
    state.counters["peer_missed_added"] = dropped.missed;
    state.counters["peer_cached_missed_added"] = cached.missed;
    if (const auto walk = dropped.comparable()) state.counters["peer_median_ms"] = *walk;
    if (const auto walk = cached.comparable()) state.counters["peer_cached_median_ms"] = *walk;
    std::printf(
        "%s: first read median %.1f ms, read after a change %.1f ms (%d listed, whole window, the added button "
        "among them); peer pyatspi walk of %d elements with its cache dropped (%d elements from its cache): "
        "median %.1f ms with its cache dropped, %.1f ms from its cache, over the walks that listed the added "
        "button\n",
        toolkitName, firstReads.median(), changedReads.median(), changedReads.listed, dropped.elements, cached.elements,
        dropped.times.empty() ? 0.0 : tavlo::bench::median(dropped.times).count(),
        cached.times.empty() ? 0.0 : tavlo::bench::median(cached.times).count());
    dropped.describe(toolkitName);
    cached.describe(toolkitName);
    reportAgainstWalks(std::string(toolkitName) + ": first read time", firstReads.median(), dropped, cached);
    reportAgainstWalks(std::string(toolkitName) + ": read time after a change", changedReads.median(), dropped, cached);
    if (!firstReads.whole) state.SkipWithError("a first read did not read the window whole");
    if (!changedReads.whole) state.SkipWithError("a read after a change did not read the window whole");
    if (!firstReads.listedEachAdded) state.SkipWithError("a first read did not list the button just added");
    if (!changedReads.listedEachAdded) state.SkipWithError("a read after a change did not list the button just added");
}
BENCHMARK(BM_ReadWindowBesidePyatspi)
    ->ArgNames({"toolkit", "popover"})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(accessibilityBusReachable, tavlo::build_paths::kAccessibilityWrapper,
                                        "TAVLO_BENCH_UNDER_ACCESSIBILITY", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
