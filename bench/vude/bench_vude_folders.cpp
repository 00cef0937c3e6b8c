// The drawer-folder pass that the vude's folder watch runs when a drawer folder changes, over
// 5,000 files of which none changed (goal: under 10 ms).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "../TimeGoals.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketStore.h"

namespace {

const bool kGoalUnchangedFolderPass =
    tavlo::bench::timeGoal("BM_UnchangedFolderPass", tavlo::bench::IterationClock::wall, 10, benchmark::kMillisecond,
                           "a folder pass over 5,000 unchanged files");

using namespace tavlo;

constexpr int kFiles = 5000;

void BM_UnchangedFolderPass(benchmark::State& state) {
    QTemporaryDir folder;
    const auto preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    pocket::NoPocketLibrary library;
    pocket::PocketStore store({folder.filePath(QStringLiteral("pocket.json")), folder.filePath(QStringLiteral("Zibo")),
                               *preferences, clock, clock, platform::ApplicationFolders({}), library,
                               pocket::FileMover()});
    const QString inbox = *store.folderPath(pocket::kInboxDrawerID);
    for (int file = 0; file < kFiles; ++file) {
        QFile(inbox + QStringLiteral("/belge-%1.pdf").arg(file)).open(QIODevice::WriteOnly);
    }
    store.refreshFolderContents();
    if (store.items().size() != kFiles) state.SkipWithError("files not taken in");

    for (auto _ : state) store.refreshFolderContents();

    state.counters["items"] = double(store.items().size());
}
BENCHMARK(BM_UnchangedFolderPass)->Unit(benchmark::kMillisecond);

}  // namespace
