#include "TimeGoals.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "GoalReport.h"

namespace tavlo::bench {
namespace {

struct TimeGoal {
    std::string benchmark;
    IterationClock clock;
    double goal;
    benchmark::TimeUnit unit;
    std::string what;
};

std::vector<TimeGoal>& timeGoals() {
    static std::vector<TimeGoal> goals;
    return goals;
}

double secondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1;
    }
    return 1;
}

const char* unitName(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return "ns";
        case benchmark::kMicrosecond:
            return "us";
        case benchmark::kMillisecond:
            return "ms";
        case benchmark::kSecond:
            return "s";
    }
    return "s";
}

class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Coloured on a terminal only, so that a log or a pipe gets plain lines.
    GoalReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) errored.push_back(run.benchmark_name() + ": " + run.error_message);
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            for (const TimeGoal& goal : timeGoals()) {
                if (goal.benchmark != run.run_name.function_name) continue;
                // GetAdjusted…Time() is the time of one iteration in the run's own unit.
                const double inRunUnit =
                    goal.clock == IterationClock::wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
                const double figure = inRunUnit * secondsPer(run.time_unit) / secondsPer(goal.unit);
                const std::string what = goal.what + " (" + run.benchmark_name() + ", " +
                                         (goal.clock == IterationClock::wall ? "wall" : "processor") +
                                         " time an iteration)";
                reportGoal(what.c_str(), figure, Bound::under, goal.goal, unitName(goal.unit));
            }
        }
    }

    std::vector<std::string> errored;
};

GoalReporter& reporter() {
    static GoalReporter reporter;
    return reporter;
}

}  // namespace

bool timeGoal(const char* benchmark, IterationClock clock, double goal, benchmark::TimeUnit unit, const char* what) {
    timeGoals().push_back({benchmark, clock, goal, unit, what});
    return true;
}

benchmark::BenchmarkReporter& goalReporter() {
    return reporter();
}

const std::vector<std::string>& erroredRuns() {
    return reporter().errored;
}

}  // namespace tavlo::bench
