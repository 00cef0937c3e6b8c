#pragma once

#include <functional>
#include <memory>

namespace tavlo::core {

class Scheduler;

// Requests made before the next main-loop turn run `action` once, on that
// turn, so a burst of change notices costs one reading. A request made while
// the action runs is served on the turn after. Once this is destroyed nothing
// runs, even for a request already made. Main thread only.
class CoalescedTurn {
public:
    CoalescedTurn(Scheduler& scheduler, std::function<void()> action);
    ~CoalescedTurn();
    CoalescedTurn(const CoalescedTurn&) = delete;
    CoalescedTurn& operator=(const CoalescedTurn&) = delete;

    void request();
    bool isPending() const;

private:
    struct State {
        bool pending = false;
        std::function<void()> action;
    };

    Scheduler& scheduler_;
    std::shared_ptr<State> state_;
};

}  // namespace tavlo::core
