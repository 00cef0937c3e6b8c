// Choosing the program that opens an address among 2,000 desktop entries, as
// each open of a link, file or mail address does: with the entries kept while
// their folders stay unchanged, and, as its peer, read anew. Also the longest
// stretch the main thread is kept from its event loop by a whole open, at the
// first open and after an entry changed, when every entry is read again (goal:
// none over 16 ms, one frame at 60 Hz).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "../GoalReport.h"
#include "LauncherBenchData.h"
#include "MainThreadStretches.h"
#include "TimeGoals.h"
#include "core/Clock.h"
#include "core/ProcessTime.h"
#include "platform/ApplicationEntries.h"
#include "platform/linux/KeptAssociations.h"
#include "platform/linux/LinuxWorkspace.h"

namespace {

using namespace tavlo;

const bool kGoalChoosingAnOpener = bench::timeGoal("BM_ChoosingAnOpener", bench::IterationClock::wall, 2,
                                                   benchmark::kMillisecond, "choosing the opener of an address");

const QString kType = QStringLiteral("x-scheme-handler/mailto");

// The folder, with a mail program among its applications.
struct MailFolder {
    MailFolder() {
        QFile mail(folder.folder() + QStringLiteral("/org.example.Mail.desktop"));
        if (!mail.open(QIODevice::WriteOnly)) qFatal("cannot write the mail program's entry");
        mail.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=true %u\nMimeType=x-scheme-handler/mailto;\n");
    }
    const bench::ApplicationsFolder folder;
};

void checkFound(benchmark::State& state, qsizetype found) {
    if (found != 1) state.SkipWithError("the mail program was not chosen");
    state.counters["handlers"] = double(found);
}

void BM_ChoosingAnOpener(benchmark::State& state) {
    bench::application();
    const MailFolder folder;
    platform::KeptAssociations kept;
    // The first read is the peer's figure; what is measured is every open after it.
    kept.current(platform::ApplicationFolders::fromEnvironment(), platform::currentDesktops());
    qsizetype found = 0;
    for (auto _ : state) {
        const platform::ApplicationFolders folders = platform::ApplicationFolders::fromEnvironment();
        found = platform::handlersOf(kType, folders, *kept.current(folders, platform::currentDesktops())).size();
    }
    checkFound(state, found);
}
BENCHMARK(BM_ChoosingAnOpener)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChoosingAnOpenerReadingEveryEntry(benchmark::State& state) {
    bench::application();
    const MailFolder folder;
    qsizetype found = 0;
    for (auto _ : state) {
        const platform::ApplicationFolders folders = platform::ApplicationFolders::fromEnvironment();
        found = platform::handlersOf(kType, folders,
                                     platform::ApplicationAssociations::read(folders, platform::currentDesktops()))
                    .size();
    }
    checkFound(state, found);
}
BENCHMARK(BM_ChoosingAnOpenerReadingEveryEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

// Nothing when no program took the address.
std::optional<bench::Stretches> longestStretchesOfOpening(platform::LinuxWorkspace& workspace, const QUrl& address) {
    std::optional<bool> took;
    const bench::Stretches longest =
        bench::longestStretches([&] { workspace.openUrl(address, nullptr, [&took](bool opened) { took = opened; }); },
                                [&took] { return took.has_value(); });
    if (!*took) return std::nullopt;
    return longest;
}

// Each iteration a new workspace opens a mail address twice: first with no
// entry read yet, then after one entry was rewritten. The iteration's time is
// the longer of the two stretches.
void BM_OpeningAnAddressMainThreadStretch(benchmark::State& state) {
    bench::application();
    const MailFolder folder;
    const QUrl address(QStringLiteral("mailto:destek@example.com"));
    bench::Stretches first, afterChange;
    for (auto _ : state) {
        platform::LinuxWorkspace workspace(core::processScheduler());
        const std::optional<bench::Stretches> opening = longestStretchesOfOpening(workspace, address);
        QFile changed(folder.folder.paths().first());
        if (!changed.open(QIODevice::Append)) qFatal("cannot change an entry");
        changed.write("Keywords=changed;\n");
        changed.close();
        const std::optional<bench::Stretches> reopening = longestStretchesOfOpening(workspace, address);
        if (!opening || !reopening) return state.SkipWithError("no program took the address");
        first = first.longer(*opening);
        afterChange = afterChange.longer(*reopening);
        state.SetIterationTime(std::max(opening->wallMs, reopening->wallMs) / 1e3);
    }
    state.counters["longest_first_ms"] = first.wallMs;
    state.counters["longest_first_cpu_ms"] = first.processorMs;
    state.counters["longest_after_change_ms"] = afterChange.wallMs;
    state.counters["longest_after_change_cpu_ms"] = afterChange.processorMs;
    bench::reportGoal("the longest main-thread stretch of a first open among 2,000 entries", first.wallMs,
                      bench::Bound::atMost, bench::kFrameMs, "ms");
    bench::reportGoal("the longest main-thread stretch of an open after an entry changed", afterChange.wallMs,
                      bench::Bound::atMost, bench::kFrameMs, "ms");
}
// A fixed count, so that each goal line is printed once.
BENCHMARK(BM_OpeningAnAddressMainThreadStretch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
