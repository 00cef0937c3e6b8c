// One mirroring pass over 20 drawers of 500 files each that finds nothing new
// (goal: under 50 ms, and no write of the drawer file).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "../TimeGoals.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketStore.h"

namespace {

const bool kGoalIdleMirroringPass =
    tavlo::bench::timeGoal("BM_IdleMirroringPass", tavlo::bench::IterationClock::wall, 50, benchmark::kMillisecond,
                           "a mirroring pass that finds nothing new");

using namespace tavlo;

constexpr int kDrawers = 20;
constexpr int kFilesPerDrawer = 500;

void BM_IdleMirroringPass(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pocket.json"));
    const auto preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    pocket::NoPocketLibrary library;
    pocket::PocketStore store({path, folder.filePath(QStringLiteral("Zibo")), *preferences, clock, clock,
                               platform::ApplicationFolders({}), library, pocket::FileMover()});
    store.deleteDrawer(QStringLiteral("inbox"));
    for (int drawer = 0; drawer < kDrawers; ++drawer) {
        const QString id = *store.createDrawer(QStringLiteral("Çekmece %1").arg(drawer));
        const QString drawerFolder = *store.folderPath(id);
        for (int file = 0; file < kFilesPerDrawer; ++file) {
            QFile(drawerFolder + QStringLiteral("/belge-%1.pdf").arg(file)).open(QIODevice::WriteOnly);
        }
    }
    store.refreshFolderContents();
    if (store.items().size() != kDrawers * kFilesPerDrawer) state.SkipWithError("files not taken in");
    QFile::remove(path);

    for (auto _ : state) store.refreshFolderContents();

    if (QFile::exists(path)) state.SkipWithError("an idle pass wrote the drawer file");
    state.counters["items"] = double(store.items().size());
}
BENCHMARK(BM_IdleMirroringPass)->Unit(benchmark::kMillisecond);

}  // namespace
