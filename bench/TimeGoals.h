#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tavlo::bench {

// Which time of an iteration a goal is read against: the wall clock's, or the
// processor time of the thread that ran it.
enum class IterationClock { wall, processor };

// Declares that each iteration of the benchmark function `benchmark` (as
// BENCHMARK names it) takes under `goal` in `unit`; every run of it is then
// reported with its figure, the goal and "met" or "missed" (reportGoal's
// line), after its row. Returns true, so a file declares it as a constant.
bool timeGoal(const char* benchmark, IterationClock clock, double goal, benchmark::TimeUnit unit, const char* what);

// The console reporter, which adds the goal lines of the runs it reports.
benchmark::BenchmarkReporter& goalReporter();
// The runs the reporter saw end in an error, each as its name and the error.
const std::vector<std::string>& erroredRuns();

}  // namespace tavlo::bench
