#pragma once

#include <functional>

#include "core/Clock.h"

namespace tavlo::test {

// The fake clock's timers, counting each callback the program is woken for.
class CountingScheduler : public core::Scheduler {
public:
    explicit CountingScheduler(core::FakeClock& clock) : clock_(clock) {}
    using Scheduler::nextTurn;
    using Scheduler::repeating;
    using Scheduler::singleShot;
    core::TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override {
        return clock_.singleShot(delay, counted(std::move(callback)));
    }
    core::TimerHandle repeating(std::chrono::milliseconds interval, std::function<void()> callback) override {
        return clock_.repeating(interval, counted(std::move(callback)));
    }
    void nextTurn(std::function<void()> callback) override { clock_.nextTurn(std::move(callback)); }

    int fired = 0;

private:
    std::function<void()> counted(std::function<void()> callback) {
        return [this, callback = std::move(callback)] {
            ++fired;
            callback();
        };
    }
    core::FakeClock& clock_;
};

}  // namespace tavlo::test
