#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tavlo::core {

// A value that arrives once, awaited by one coroutine on the main thread.
// The first resolve() wins; later ones are ignored. The waiter resumes on a
// later main-loop turn, never inside the resolve() call, so whoever resolves
// it (an approval button, cancel()) finishes its own work first.
template <typename T>
class OneShot {
public:
    OneShot() : state_(std::make_shared<State>()) {}

    // Main thread only. True when this call delivered the value.
    bool resolve(T value) const {
        if (state_->value) return false;
        state_->value.emplace(std::move(value));
        if (const std::coroutine_handle<> waiter = std::exchange(state_->waiter, {})) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
        return true;
    }
    bool isResolved() const { return state_->value.has_value(); }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiter = waiter; }
            T await_resume() { return *state->value; }
        };
        return Awaiter{state_};
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> state_;
};

}  // namespace tavlo::core
