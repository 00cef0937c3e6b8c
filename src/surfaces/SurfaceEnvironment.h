#pragma once

#include "core/Clock.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// What every island view draws and moves with. Frames and timers go through
// the scheduler, so tests step them on the fake clock.
struct SurfaceEnvironment {
    core::Clock& clock;
    core::Scheduler& scheduler;
    const core::Preferences& preferences;
    ui::Appearance& appearance;
};

}  // namespace tavlo::surfaces
