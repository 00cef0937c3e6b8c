#pragma once

#include <benchmark/benchmark.h>

#include "TimeGoals.h"

namespace tavlo::bench {

// Runs the benchmarks this program registered, inside whatever application
// object the caller made first (a program's own main() owns it, so it is gone
// before Qt's own statics are), and reports each run's time goals.
inline int runRegisteredBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&goalReporter());
    benchmark::Shutdown();
    return 0;
}

}  // namespace tavlo::bench
