#include "core/ProcessTime.h"

#include <QtGlobal>
#include <atomic>

namespace tavlo::core {
namespace {

// Services read their clock on worker threads too, hence atomics.
struct ProcessTime {
    std::atomic<Clock*> clock = nullptr;
    std::atomic<Scheduler*> scheduler = nullptr;
    std::atomic<bool> read = false;
};

ProcessTime& processTime() {
    static ProcessTime time;
    return time;
}

}  // namespace

Clock& processClock() {
    ProcessTime& time = processTime();
    time.read = true;
    Clock* clock = time.clock;
    return clock ? *clock : systemClock();
}

Scheduler& processScheduler() {
    ProcessTime& time = processTime();
    time.read = true;
    Scheduler* scheduler = time.scheduler;
    return scheduler ? *scheduler : systemScheduler();
}

void useProcessTime(Clock& clock, Scheduler& scheduler) {
    ProcessTime& time = processTime();
    if (time.read) qFatal("core::useProcessTime() was called after the process's time was read");
    time.clock = &clock;
    time.scheduler = &scheduler;
}

}  // namespace tavlo::core
