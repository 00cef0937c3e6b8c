#pragma once

#include "platform/linux/PulseAudioModule.h"

namespace tavlo::platform {

// The default microphone from the PulseAudio server (PipeWire's too), mono, on
// a connection of its own: each open connects afresh, so a server that was
// restarted is found again. Its buffers say where they start on `clock`. `failure` is the text of an open that fails.
std::unique_ptr<PulseCapture> makePulseMicrophoneCapture(int sampleRate, std::shared_ptr<const RecordingClock> clock,
                                                         std::function<void(const AudioBuffer&)> receiver,
                                                         std::function<void()> lost, QString failure);

}  // namespace tavlo::platform
