#include "core/CoalescedTurn.h"

#include "core/Clock.h"

namespace tavlo::core {

CoalescedTurn::CoalescedTurn(Scheduler& scheduler, std::function<void()> action)
    : scheduler_(scheduler), state_(std::make_shared<State>(State{false, std::move(action)})) {}

// The turn already queued finds no state and runs nothing.
CoalescedTurn::~CoalescedTurn() = default;

void CoalescedTurn::request() {
    if (state_->pending) return;
    state_->pending = true;
    scheduler_.nextTurn([weak = std::weak_ptr<State>(state_)] {
        // Held for the call, so an action that destroys its owner finishes safely.
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        state->pending = false;
        state->action();
    });
}

bool CoalescedTurn::isPending() const {
    return state_->pending;
}

}  // namespace tavlo::core
