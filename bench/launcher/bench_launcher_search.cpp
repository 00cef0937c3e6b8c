// One launcher search over 5,000 saved entries and 2,000 installed
// applications (goal: under 0.25 ms per query once the lists are prepared).
// The search runs on one thread and waits for nothing, so its processor time
// is the time a quiet machine takes; that is what the goal is read against,
// with the elapsed time, which a loaded machine stretches, beside it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>

#include "../GoalReport.h"
#include "LauncherBenchData.h"
#include "launcher/MenuSearch.h"

namespace {

using namespace tavlo;

const QStringList kQueries{QStringLiteral("ışık"), QStringLiteral("METIN"), QStringLiteral("sarki calar 1"),
                           QStringLiteral("app 19"), QStringLiteral("zzz")};

constexpr double kGoalMicroseconds = 250;

double threadProcessorMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void BM_QueryPreparedIndex(benchmark::State& state) {
    bench::LauncherInputs& in = bench::inputs();
    const launcher::MenuSearch::Index index(in.store->items(), in.catalog->items(), in.resolve);
    qsizetype found = 0;
    int query = 0;
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = threadProcessorMicroseconds();
    for (auto _ : state) {
        const QList<launcher::Item> results = index.results(kQueries[query++ % kQueries.size()]);
        found += results.size();
        benchmark::DoNotOptimize(results);
    }
    const double processorPerQuery = (threadProcessorMicroseconds() - processorStart) / double(state.iterations());
    const double elapsedPerQuery =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        double(state.iterations());
    state.counters["results/query"] = benchmark::Counter(double(found) / state.iterations());
    std::printf("a launcher search took %.0f us elapsed a query\n", elapsedPerQuery);
    bench::reportGoal("a launcher search over the prepared lists, processor time a query", processorPerQuery,
                      bench::Bound::under, kGoalMicroseconds, "us");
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
