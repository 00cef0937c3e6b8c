// A catalogue scan of 2,000 desktop entry files: finding them, reading and
// filtering each, naming and sorting, and publishing on the main thread. Also
// the longest stretch the main thread is kept from its event loop at a first
// start, from making the catalogue and the launcher store until the store holds
// its first entries (goal: none over 16 ms, one frame at 60 Hz).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>

#include <memory>

#include "../GoalReport.h"
#include "LauncherBenchData.h"
#include "MainThreadStretches.h"
#include "core/Clock.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/Store.h"

namespace {

using namespace tavlo;

void BM_CatalogueScan(benchmark::State& state) {
    bench::application();
    const bench::ApplicationsFolder folder;
    core::FakeClock clock;
    qsizetype listed = 0;
    for (auto _ : state) {
        launcher::ApplicationCatalog catalog(platform::ApplicationFolders::fromEnvironment(), clock);
        QEventLoop loop;
        QObject::connect(&catalog, &launcher::ApplicationCatalog::itemsChanged, &loop, &QEventLoop::quit);
        loop.exec();
        listed = catalog.items().size();
    }
    if (listed != bench::kInstalledCount) state.SkipWithError("the catalogue did not list every application");
    state.counters["applications"] = double(listed);
}
BENCHMARK(BM_CatalogueScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The folder, with a browser, a text editor and a terminal among its applications.
struct RoleFolder {
    RoleFolder() {
        for (const auto& [file, category] : {std::pair{"org.example.Browser.desktop", "WebBrowser"},
                                             std::pair{"org.example.Editor.desktop", "TextEditor"},
                                             std::pair{"org.example.Terminal.desktop", "TerminalEmulator"}}) {
            QFile entry(folder.folder() + u'/' + QLatin1String(file));
            if (!entry.open(QIODevice::WriteOnly)) qFatal("cannot write %s", file);
            entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + file +
                        "\nExec=true\nCategories=" + category + ";\n");
        }
    }
    const bench::ApplicationsFolder folder;
};

// Each iteration is a first start: a new catalogue, and a store over a data
// folder with no items file, which takes its first entries from the catalogue.
void BM_FirstStartMainThreadStretch(benchmark::State& state) {
    bench::application();
    const RoleFolder folder;
    platform::MemoryWorkspace workspace;
    platform::MemoryLoginItem loginItem;
    core::FakeClock clock;
    const std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    bench::Stretches longest;
    qsizetype seeded = 0;
    for (auto _ : state) {
        const QTemporaryDir data;
        std::unique_ptr<launcher::ApplicationCatalog> catalog;
        std::unique_ptr<launcher::Store> store;
        const bench::Stretches start = bench::longestStretches(
            [&] {
                catalog = std::make_unique<launcher::ApplicationCatalog>(
                    platform::ApplicationFolders::fromEnvironment(), clock);
                store = std::make_unique<launcher::Store>(launcher::StoreServices{
                    launcher::StoreLocation::inFolder(data.path(), QStringLiteral("config.json")), workspace, loginItem,
                    platform::ApplicationFolders::fromEnvironment(), *catalog, *preferences, clock, clock});
            },
            [&store] { return !store->items().isEmpty(); });
        longest = longest.longer(start);
        seeded = store->items().size();
        state.SetIterationTime(start.wallMs / 1e3);
    }
    if (seeded != 3)
        return state.SkipWithError("the first start did not list the browser, the editor and the terminal");
    state.counters["longest_cpu_ms"] = longest.processorMs;
    bench::reportGoal("the longest main-thread stretch of a first start among 2,000 entries", longest.wallMs,
                      bench::Bound::atMost, bench::kFrameMs, "ms");
}
// A fixed count, so that the goal line is printed once.
BENCHMARK(BM_FirstStartMainThreadStretch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
