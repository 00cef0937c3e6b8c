#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

#include "GoalReport.h"
#include "TimeGoals.h"

namespace tavlo::bench {

// Runs the benchmarks this program registered, inside whatever application
// object the caller made first (a program's own main() owns it, so it is gone
// before Qt's own statics are), and reports each run's time goals. Ends
// with a list of what errored or missed its goal, and then fails.
inline int runRegisteredBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&goalReporter());
    benchmark::Shutdown();
    const std::vector<std::string>& missed = missedGoals().names;
    for (const std::string& run : erroredRuns()) std::printf("ERRORED: %s\n", run.c_str());
    for (const std::string& goal : missed) std::printf("MISSED: %s\n", goal.c_str());
    std::fflush(stdout);
    return erroredRuns().empty() && missed.empty() ? 0 : 1;
}

}  // namespace tavlo::bench
