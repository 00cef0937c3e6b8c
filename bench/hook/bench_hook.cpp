// How long a coding agent waits for tavlo-hook on each event, side by side with
// /bin/true: both programs are started the same way, alternately, with the
// event on standard input, and their medians are compared. The goal is a median
// within 1.5 times that of /bin/true. The minor page faults of each run, which
// do not depend on the machine's load, are reported beside the times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Median.h"
#include "support/BuildPaths.h"

extern char** environ;

namespace {

constexpr double kTargetRatio = 1.5;
constexpr int kWarmupRuns = 30;
// Sessions active within a week of parallel work: the file the hook reads and
// rewrites on every event.
constexpr int kSessionsInFile = 40;

using Clock = std::chrono::steady_clock;

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string eventFor(const std::string& session, const char* eventName) {
    return R"({"session_id":")" + session + R"(","cwd":"/home/dev/project-)" + session + R"(","hook_event_name":")" +
           eventName + R"(","turn_id":"turn-1","tool_name":"Bash"})";
}

struct Run {
    Clock::duration elapsed;
    long minorPageFaults;
};

// Starts `program` with `input` as standard input and waits for it; returns the
// time from start to exit and its page faults, or nullopt when it did not exit
// with status 0.
std::optional<Run> timeRun(const char* program, const std::filesystem::path& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    int status = 0;
    rusage usage{};
    const bool waited = spawned == 0 && wait4(child, &status, 0, &usage) == child;
    const auto elapsed = Clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Run{elapsed, usage.ru_minflt};
}

double medianMicroseconds(const std::vector<Clock::duration>& samples) {
    return std::chrono::duration<double, std::micro>(tavlo::bench::median(samples)).count();
}

// A folder with a data directory that already holds a week of sessions.
class HookFixture {
public:
    HookFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlo-bench-hook-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        setenv("TAVLO_DATA_DIR", (folder_ / "data").c_str(), 1);
        for (int i = 0; i < kSessionsInFile; ++i) {
            writeText(eventPath(), eventFor("session-" + std::to_string(i), "UserPromptSubmit"));
            if (!timeRun(tavlo::build_paths::kHookProgram, eventPath())) throw std::runtime_error("tavlo-hook failed");
        }
        // Tool use in a running turn: the most frequent event.
        writeText(eventPath(), eventFor("session-0", "PostToolUse"));
    }
    ~HookFixture() {
        unsetenv("TAVLO_DATA_DIR");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path eventPath() const { return folder_ / "event.json"; }

private:
    std::filesystem::path folder_;
};

void BM_HookEventBesideTrue(benchmark::State& state) {
    HookFixture fixture;
    for (int i = 0; i < kWarmupRuns; ++i) {
        timeRun("/bin/true", fixture.eventPath());
        timeRun(tavlo::build_paths::kHookProgram, fixture.eventPath());
    }
    std::vector<Clock::duration> trueTimes, hookTimes;
    std::vector<long> trueFaults, hookFaults;
    for (auto _ : state) {
        const auto trueRun = timeRun("/bin/true", fixture.eventPath());
        const auto hookRun = timeRun(tavlo::build_paths::kHookProgram, fixture.eventPath());
        if (!trueRun || !hookRun) {
            state.SkipWithError("a program did not exit with status 0");
            return;
        }
        trueTimes.push_back(trueRun->elapsed);
        hookTimes.push_back(hookRun->elapsed);
        trueFaults.push_back(trueRun->minorPageFaults);
        hookFaults.push_back(hookRun->minorPageFaults);
        state.SetIterationTime(std::chrono::duration<double>(hookRun->elapsed).count());
    }
    const double trueMedian = medianMicroseconds(trueTimes);
    const double hookMedian = medianMicroseconds(hookTimes);
    const double ratio = hookMedian / trueMedian;
    state.counters["true_median_us"] = trueMedian;
    state.counters["hook_median_us"] = hookMedian;
    state.counters["ratio"] = ratio;
    state.counters["true_page_faults"] = double(tavlo::bench::median(trueFaults));
    state.counters["hook_page_faults"] = double(tavlo::bench::median(hookFaults));
    std::printf(
        "tavlo-hook median %.0f us, peer /bin/true median %.0f us: ratio %.2f (goal at most %.1f): %s; "
        "minor page faults %ld against %ld\n",
        hookMedian, trueMedian, ratio, kTargetRatio, ratio <= kTargetRatio ? "met" : "missed",
        tavlo::bench::median(hookFaults), tavlo::bench::median(trueFaults));
    if (ratio > kTargetRatio) state.SkipWithError("tavlo-hook missed its goal beside /bin/true");
}
BENCHMARK(BM_HookEventBesideTrue)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
