#pragma once

#include "core/Clock.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::surfaces {

class SurfaceAppearance;

// What every island view draws and moves with. Frames and timers go through
// the scheduler, so tests step them on the fake clock.
struct SurfaceEnvironment {
    core::Clock& clock;
    core::Scheduler& scheduler;
    const core::Preferences& preferences;
    SurfaceAppearance& appearance;
};

}  // namespace tavlo::surfaces
