// One launcher search over 5,000 saved entries and 2,000 installed
// applications (goal: under 0.25 ms per query once the lists are prepared).
#include <benchmark/benchmark.h>

#include <chrono>

#include "../GoalReport.h"
#include "LauncherBenchData.h"
#include "launcher/MenuSearch.h"

namespace {

using namespace tavlo;

const QStringList kQueries{QStringLiteral("ışık"), QStringLiteral("METIN"), QStringLiteral("sarki calar 1"),
                           QStringLiteral("app 19"), QStringLiteral("zzz")};

constexpr double kGoalMicroseconds = 250;

void BM_QueryPreparedIndex(benchmark::State& state) {
    bench::LauncherInputs& in = bench::inputs();
    const launcher::MenuSearch::Index index(in.store->items(), in.catalog->items(), in.resolve);
    qsizetype found = 0;
    int query = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QList<launcher::Item> results = index.results(kQueries[query++ % kQueries.size()]);
        found += results.size();
        benchmark::DoNotOptimize(results);
    }
    const double perQuery =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations());
    state.counters["results/query"] = benchmark::Counter(double(found) / state.iterations());
    bench::reportGoal("a launcher search over the prepared lists, mean", perQuery, bench::Bound::under,
                      kGoalMicroseconds, "us");
}
// A fixed count, so the goal line is printed once.
BENCHMARK(BM_QueryPreparedIndex)->Unit(benchmark::kMicrosecond)->Iterations(3000);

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
