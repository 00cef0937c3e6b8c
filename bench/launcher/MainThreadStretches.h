#pragma once

#include <QCoreApplication>

#include <time.h>

#include <algorithm>
#include <chrono>

namespace tavlo::bench {

// One frame at 60 Hz: the longest the main thread may be kept from its event loop.
inline constexpr double kFrameMs = 16;

// The longest stretches the main thread went without coming back to its event
// loop: on the wall clock, and in the thread's own processor time (what a
// loaded machine's scheduler cannot lengthen).
struct Stretches {
    double wallMs = 0;
    double processorMs = 0;

    Stretches longer(const Stretches& other) const {
        return {std::max(wallMs, other.wallMs), std::max(processorMs, other.processorMs)};
    }
};

inline double threadProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest stretches from calling `start` until `finished` answers true,
// the main loop turning in between.
template <typename Start, typename Finished>
Stretches longestStretches(Start&& start, Finished&& finished) {
    Stretches longest;
    auto last = std::chrono::steady_clock::now();
    double lastProcessor = threadProcessorMilliseconds();
    const auto endStretch = [&] {
        const auto now = std::chrono::steady_clock::now();
        const double processor = threadProcessorMilliseconds();
        longest =
            longest.longer({std::chrono::duration<double, std::milli>(now - last).count(), processor - lastProcessor});
        last = now;
        lastProcessor = processor;
    };
    start();
    endStretch();
    while (!finished()) {
        QCoreApplication::processEvents();
        endStretch();
    }
    return longest;
}

}  // namespace tavlo::bench
