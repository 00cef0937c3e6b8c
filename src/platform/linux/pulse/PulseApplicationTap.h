#pragma once

#include "platform/linux/PulseAudioModule.h"

namespace tavlo::platform {

// One application's sound from the PulseAudio server (PipeWire's too): a
// monitor stream on each of its sink inputs, matched by the process that plays
// them or any of that process's ancestors, followed as inputs come and go, and
// mixed into one mono stream. `failure` is the text of an open that fails.
std::unique_ptr<PulseCapture> makePulseApplicationTap(const ApplicationTapRequest& request, QString failure);

}  // namespace tavlo::platform
