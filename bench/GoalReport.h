#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace tavlo::bench {

enum class Bound { under, atMost, atLeast };

// What missed its goal in this program so far, as reportGoal named it; the
// program's exit status and closing summary come from it.
struct MissedGoals {
    std::mutex mutex;
    std::vector<std::string> names;
};
inline MissedGoals& missedGoals() {
    static MissedGoals missed;
    return missed;
}

// Prints the line a goal is read from: the figure, the goal, the figure's
// ratio to the goal and "met" or "missed". Returns whether it was met.
inline bool reportGoal(const char* what, double figure, Bound bound, double goal, const char* unit) {
    const bool met = bound == Bound::under ? figure < goal : bound == Bound::atMost ? figure <= goal : figure >= goal;
    const char* bounded = bound == Bound::under ? "under" : bound == Bound::atMost ? "at most" : "at least";
    std::printf("%s: %.4g %s (goal %s %.4g %s; ratio %.2f): %s\n", what, figure, unit, bounded, goal, unit,
                figure / goal, met ? "met" : "missed");
    std::fflush(stdout);
    if (!met) {
        MissedGoals& missed = missedGoals();
        const std::lock_guard lock(missed.mutex);
        missed.names.emplace_back(what);
    }
    return met;
}

}  // namespace tavlo::bench
