// One launcher search over 5,000 saved entries and 2,000 installed
// applications (goal: under 1 ms per query once the lists are prepared).
#include <benchmark/benchmark.h>

#include <QEventLoop>

#include "LauncherBenchData.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/MenuSearch.h"
#include "launcher/Store.h"
#include "platform/memory/MemoryLoginItem.h"
#include "platform/memory/MemoryWorkspace.h"

namespace {

using namespace tavlo;

// The store's own resolver over a real applications folder, and the
// catalogue's list of it.
struct SearchInputs {
    bench::ApplicationsFolder folder;
    platform::MemoryWorkspace workspace;
    platform::MemoryLoginItem loginItem;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    QTemporaryDir data;
    std::unique_ptr<launcher::ApplicationCatalog> catalog;
    std::unique_ptr<launcher::Store> store;
    launcher::MenuSearch::Resolver resolve;

    SearchInputs() {
        bench::application();
        catalog =
            std::make_unique<launcher::ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
        QEventLoop loop;
        QObject::connect(catalog.get(), &launcher::ApplicationCatalog::itemsChanged, &loop, &QEventLoop::quit);
        loop.exec();
        store = std::make_unique<launcher::Store>(launcher::StoreServices{
            launcher::StoreLocation::inFolder(data.path(), QStringLiteral("config.json")), workspace, loginItem,
            platform::ApplicationFolders::fromEnvironment(), *catalog, *preferences, clock, clock});
        store->setItems(bench::savedItems(folder.paths()));
        resolve = [this](const QString& value) { return store->resolvedAppURL(value); };
    }
};

SearchInputs& inputs() {
    static SearchInputs* shared = new SearchInputs;
    return *shared;
}

const QStringList kQueries{QStringLiteral("ışık"), QStringLiteral("METIN"), QStringLiteral("sarki calar 1"),
                           QStringLiteral("app 19"), QStringLiteral("zzz")};

void BM_QueryPreparedIndex(benchmark::State& state) {
    SearchInputs& in = inputs();
    const launcher::MenuSearch::Index index(in.store->items(), in.catalog->items(), in.resolve);
    qsizetype found = 0;
    int query = 0;
    for (auto _ : state) {
        const QList<launcher::Item> results = index.results(kQueries[query++ % kQueries.size()]);
        found += results.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["results/query"] = benchmark::Counter(double(found) / state.iterations());
}
BENCHMARK(BM_QueryPreparedIndex)->Unit(benchmark::kMicrosecond);

// Building the prepared lists: resolving every saved application and folding every name.
void BM_PrepareIndex(benchmark::State& state) {
    SearchInputs& in = inputs();
    for (auto _ : state) {
        const launcher::MenuSearch::Index index(in.store->items(), in.catalog->items(), in.resolve);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_PrepareIndex)->Unit(benchmark::kMillisecond);

// The one-call form, which prepares the lists for every query.
void BM_QueryWithoutIndex(benchmark::State& state) {
    SearchInputs& in = inputs();
    int query = 0;
    for (auto _ : state) {
        const QList<launcher::Item> results = launcher::MenuSearch::results(
            kQueries[query++ % kQueries.size()], in.store->items(), in.catalog->items(), in.resolve);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_QueryWithoutIndex)->Unit(benchmark::kMillisecond);

}  // namespace
