#pragma once

#include <QCoro/QCoroTask>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavlo::test {

namespace detail {
// The task refers to the caller's frame, so giving up on it is no option.
inline void spinUntilDone(const bool& done, const std::function<void()>& eachTurn) {
    const auto finished = [&] {
        if (!done && eachTurn) eachTurn();
        return done;
    };
    if (!QTest::qWaitFor(finished, 30000)) {
        std::fprintf(stderr, "an awaited task did not finish within 30 s\n");
        std::abort();
    }
}
}  // namespace detail

// Runs the event loop until `task` ends and hands back its result or rethrows
// its failure (QCoro::waitFor would wait forever on a failure). `eachTurn`
// runs between turns while the task waits, such as a step of a fake clock.
template <typename T>
T await(QCoro::Task<T> task, std::function<void()> eachTurn = {}) {
    using Result = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Result> result;
    std::exception_ptr failure;
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result.emplace(true);
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    run();
    detail::spinUntilDone(done, eachTurn);
    if (failure) std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

}  // namespace tavlo::test
