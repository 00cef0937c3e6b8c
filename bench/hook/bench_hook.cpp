// How long a coding agent waits for tavlo-hook on each event, side by side with
// a minimal C program that makes the same write (bench/hook/durable_write_peer.c:
// the lock, the listing of stale temporaries, a private temporary written,
// closed and renamed over the file, whose bytes it rewrites unchanged). Both
// run alternately on one activity file of 1, 40, 400 or 4,000 sessions, in a folder
// on the file system of the data folder, with the event on standard input;
// the goal is a median within 1.1 times the C program's at every size, in
// time and in processor time, which depends less on the machine's load. The
// minor page faults of each run are reported beside the times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"
#include "activity/AIActivityDiskStore.h"
#include "activity/ActivityCoding.h"
#include "base/DataDirectory.h"
#include "base/PosixFile.h"
#include "support/BuildPaths.h"

extern char** environ;

namespace {

using namespace tavlo::activity;

constexpr double kTargetRatio = 1.1;
constexpr int kWarmupRuns = 30;
constexpr char kTouchedSession[] = "session-0";

using Clock = std::chrono::steady_clock;

std::string eventFor(const std::string& session, const char* eventName) {
    return R"({"session_id":")" + session + R"(","cwd":"/home/dev/project-)" + session + R"(","hook_event_name":")" +
           eventName + R"(","turn_id":"turn-1","tool_name":"Bash"})";
}

struct Run {
    Clock::duration elapsed;
    std::chrono::microseconds processor;
    long minorPageFaults;
};

std::chrono::microseconds microsecondsOf(const timeval& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
}

// Starts `program` with `input` as standard input and waits for it; returns the
// time from start to exit, its processor time and page faults, or nullopt when
// it did not exit with status 0.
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
    return Run{elapsed, microsecondsOf(usage.ru_utime) + microsecondsOf(usage.ru_stime), usage.ru_minflt};
}

// The nearest folder that exists on the way up to the data folder, which the
// benchmark's own folder is made in.
std::filesystem::path dataFolderFileSystem() {
    const auto dataFolder = tavlo::base::dataDirectory();
    if (!dataFolder) throw std::runtime_error("no data folder: HOME is unset and the user has no home folder");
    std::filesystem::path folder = *dataFolder;
    while (!std::filesystem::is_directory(folder) && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

const char* fileSystemName(const std::filesystem::path& folder) {
    struct statfs status {};
    if (::statfs(folder.c_str(), &status) != 0) return "unknown";
    switch (status.f_type) {
        case 0xEF53:
            return "ext2/3/4";
        case 0x01021994:
            return "tmpfs";
        case 0x9123683E:
            return "btrfs";
        case 0x58465342:
            return "xfs";
        case 0x794C7630:
            return "overlayfs";
        default:
            return "other";
    }
}

// A data folder whose activity file holds `sessions` sessions, each recorded by
// the hook itself, in a folder beside the user's data folder.
class HookFixture {
public:
    explicit HookFixture(int sessions) : sessions_(sessions) {
        std::string pattern = (dataFolderFileSystem() / "tavlo-bench-hook-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
        folder_ = pattern;
        setenv("TAVLO_DATA_DIR", dataFolder().c_str(), 1);
        for (int i = 0; i < sessions; ++i) {
            writeEvent(eventFor("session-" + std::to_string(i), "UserPromptSubmit"));
            if (!timeRun(tavlo::build_paths::kHookProgram, eventPath())) throw std::runtime_error("tavlo-hook failed");
        }
        // Tool use in a running turn: the most frequent event.
        writeEvent(eventFor(kTouchedSession, "PostToolUse"));
    }
    ~HookFixture() {
        unsetenv("TAVLO_DATA_DIR");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path eventPath() const { return folder_ / "event.json"; }
    std::filesystem::path dataFolder() const { return folder_ / "data"; }

    // Why the activity file is not what the runs since `since` must have left:
    // every session still there and the touched one updated by the hook; empty
    // when it is.
    std::string fault(std::chrono::system_clock::time_point since) const {
        const std::string text = tavlo::base::readFile(dataFolder() / AIActivityDiskStore::activityFileName);
        const AIActivityEnvelope envelope = decodeEnvelopeText(text);
        if (envelope.records.size() != std::size_t(sessions_))
            return "the file holds " + std::to_string(envelope.records.size()) + " sessions";
        const AIActivityRecord& touched = envelope.records.at(kTouchedSession);
        if (touched.state != AIActivityState::working ||
            touched.updatedAt < std::chrono::floor<std::chrono::seconds>(since))
            return "the hook's events were not recorded";
        return {};
    }
    std::size_t fileSize() const {
        return std::filesystem::file_size(dataFolder() / AIActivityDiskStore::activityFileName);
    }

private:
    void writeEvent(const std::string& text) const { tavlo::base::writeFileAtomically(eventPath(), text); }

    int sessions_;
    std::filesystem::path folder_;
};

template <typename Sample>
double medianOf(const std::vector<Sample>& samples) {
    return std::chrono::duration<double, std::micro>(tavlo::bench::median(samples)).count();
}

void BM_HookEventBesideTheSameWriteInC(benchmark::State& state) {
    const int sessions = int(state.range(0));
    HookFixture fixture(sessions);
    for (int i = 0; i < kWarmupRuns; ++i) {
        timeRun(tavlo::build_paths::kDurableWritePeer, fixture.eventPath());
        timeRun(tavlo::build_paths::kHookProgram, fixture.eventPath());
    }
    const auto since = std::chrono::system_clock::now();
    std::vector<Clock::duration> peerTimes, hookTimes;
    std::vector<std::chrono::microseconds> peerProcessor, hookProcessor;
    std::vector<long> peerFaults, hookFaults;
    for (auto _ : state) {
        const auto peerRun = timeRun(tavlo::build_paths::kDurableWritePeer, fixture.eventPath());
        const auto hookRun = timeRun(tavlo::build_paths::kHookProgram, fixture.eventPath());
        if (!peerRun || !hookRun) {
            state.SkipWithError("a program did not exit with status 0");
            return;
        }
        peerTimes.push_back(peerRun->elapsed);
        hookTimes.push_back(hookRun->elapsed);
        peerProcessor.push_back(peerRun->processor);
        hookProcessor.push_back(hookRun->processor);
        peerFaults.push_back(peerRun->minorPageFaults);
        hookFaults.push_back(hookRun->minorPageFaults);
        state.SetIterationTime(std::chrono::duration<double>(hookRun->elapsed).count());
    }
    if (const std::string fault = fixture.fault(since); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const double peerMedian = medianOf(peerTimes);
    const double hookMedian = medianOf(hookTimes);
    state.counters["peer_median_us"] = peerMedian;
    state.counters["hook_median_us"] = hookMedian;
    state.counters["peer_cpu_us"] = medianOf(peerProcessor);
    state.counters["hook_cpu_us"] = medianOf(hookProcessor);
    state.counters["peer_page_faults"] = double(tavlo::bench::median(peerFaults));
    state.counters["hook_page_faults"] = double(tavlo::bench::median(hookFaults));
    std::printf(
        "%d sessions, a file of %zu bytes on %s: tavlo-hook %.0f us (%.0f us of processor), the C program "
        "%.0f us (%.0f us)\n",
        sessions, fixture.fileSize(), fileSystemName(fixture.dataFolder()), hookMedian, medianOf(hookProcessor),
        peerMedian, medianOf(peerProcessor));
    const std::string what = "tavlo-hook beside the same write in C, " + std::to_string(sessions) + " sessions";
    tavlo::bench::reportGoal(what.c_str(), hookMedian / peerMedian, tavlo::bench::Bound::atMost, kTargetRatio, "times");
    tavlo::bench::reportGoal((what + ", processor time").c_str(), medianOf(hookProcessor) / medianOf(peerProcessor),
                             tavlo::bench::Bound::atMost, kTargetRatio, "times");
}
BENCHMARK(BM_HookEventBesideTheSameWriteInC)
    ->Arg(1)
    ->Arg(40)
    ->Arg(400)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

}  // namespace
