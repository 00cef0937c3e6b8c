#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Clock.h"

class QObject;

namespace tavlo::core {

// One repeating half-second timer for all that updates at that pace, and for
// slow changes that may wait for it, so that they wake the program together
// rather than each on its own. One beat a scheduler; it runs while anybody
// follows it every time. Main thread only.
class HalfSecondBeat {
public:
    static constexpr std::chrono::milliseconds interval{500};

    // The scheduler's beat, to follow at once: a beat nobody follows any more is gone.
    static HalfSecondBeat& of(Clock& clock, Scheduler& scheduler);
    // Whether anybody follows the scheduler's beat every time.
    static bool runs(Scheduler& scheduler);

    // Calls `callback` at every beat, until the handle is cancelled or `context` goes.
    TimerHandle every(QObject* context, std::function<void()> callback);
    // Calls `callback` once: at the first beat `earliest` or more from now, but
    // no later than `latest` from now. While nobody follows the beat every
    // time, there is no beat to wait for: it is called `earliest` from now.
    TimerHandle once(std::chrono::milliseconds earliest, std::chrono::milliseconds latest, QObject* context,
                     std::function<void()> callback);

    HalfSecondBeat(Clock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {}
    HalfSecondBeat(const HalfSecondBeat&) = delete;
    HalfSecondBeat& operator=(const HalfSecondBeat&) = delete;

private:
    struct Follower {
        std::shared_ptr<detail::TimerState> state;
        std::function<void()> callback;
        // For a follower called once: from when (uptime) a beat may call it, and its own timer for when none came.
        std::optional<std::chrono::milliseconds> due;
        TimerHandle deadline;
    };

    void beat();
    void drop(const detail::TimerState* state);

    Clock& clock_;
    Scheduler& scheduler_;
    TimerHandle timer_;
    std::vector<Follower> followers_;
};

}  // namespace tavlo::core
