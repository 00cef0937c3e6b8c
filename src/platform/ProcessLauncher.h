#pragma once

#include "core/DetachedProcessStarter.h"

namespace tavlo::platform {

// Starts other programs, detached from tavlo. The interface is core's, so the
// language relaunch there starts its shell through the same implementations.
using ProcessLauncher = core::DetachedProcessStarter;

}  // namespace tavlo::platform
