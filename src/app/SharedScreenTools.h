#pragma once

#include "assistant/tools/ScreenTools.h"

namespace tavlo::assistant {

class AssistantTrace;

// The process's screen tools over the desktop: the accessibility bus, the
// X server's windows and synthetic input. `session` and `trace` must live
// as long as the process.
tools::ScreenTools& sharedScreenTools(tools::ScreenSession& session, AssistantTrace& trace);

}  // namespace tavlo::assistant
