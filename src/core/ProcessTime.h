#pragma once

#include "core/Clock.h"

namespace tavlo::core {

// The clock and scheduler the program's own services are built with: the
// system's, unless a test that runs the whole program hands over its own with
// useProcessTime() before the first of them is read. Everything built for the
// process (each shared() service, the shell) takes its time from here.
Clock& processClock();
Scheduler& processScheduler();

// Both must live as long as the process. Calling this after processClock() or
// processScheduler() was read stops the program: the services built by then
// would keep the other time.
void useProcessTime(Clock& clock, Scheduler& scheduler);

}  // namespace tavlo::core
