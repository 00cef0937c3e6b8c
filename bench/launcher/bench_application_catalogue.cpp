// A catalogue scan of 2,000 desktop entry files: finding them, reading and
// filtering each, naming and sorting, and publishing on the main thread.
#include <benchmark/benchmark.h>

#include <QEventLoop>

#include "LauncherBenchData.h"
#include "core/Clock.h"
#include "launcher/ApplicationCatalog.h"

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

}  // namespace
