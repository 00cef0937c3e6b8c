// One launcher search over 5,000 saved entries and 2,000 installed
// applications (goal: under 1 ms per query once the lists are prepared).
#include <benchmark/benchmark.h>

#include "LauncherBenchData.h"
#include "launcher/MenuSearch.h"

namespace {

using namespace tavlo;

const QStringList kQueries{QStringLiteral("ışık"), QStringLiteral("METIN"), QStringLiteral("sarki calar 1"),
                           QStringLiteral("app 19"), QStringLiteral("zzz")};

void BM_QueryPreparedIndex(benchmark::State& state) {
    bench::LauncherInputs& in = bench::inputs();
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
    bench::LauncherInputs& in = bench::inputs();
    for (auto _ : state) {
        const launcher::MenuSearch::Index index(in.store->items(), in.catalog->items(), in.resolve);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_PrepareIndex)->Unit(benchmark::kMillisecond);

// The one-call form, which prepares the lists for every query.
void BM_QueryWithoutIndex(benchmark::State& state) {
    bench::LauncherInputs& in = bench::inputs();
    int query = 0;
    for (auto _ : state) {
        const QList<launcher::Item> results = launcher::MenuSearch::results(
            kQueries[query++ % kQueries.size()], in.store->items(), in.catalog->items(), in.resolve);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_QueryWithoutIndex)->Unit(benchmark::kMillisecond);

}  // namespace
