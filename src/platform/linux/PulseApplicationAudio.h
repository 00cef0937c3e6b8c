#pragma once

#include "platform/ApplicationAudio.h"

namespace tavlo::platform {

// One application's sound from the PulseAudio server (PipeWire's too): a
// monitor stream on each of its sink inputs, matched by the process that plays
// them or any of that process's ancestors, followed as inputs come and go, and
// mixed into one mono stream. The taps live in the module tavlo-audio-pulse,
// loaded at the first capture.
class PulseApplicationAudioCapture : public ApplicationAudioCapture {
public:
    std::unique_ptr<ApplicationAudioStream> makeStream(qint64 processId, int sampleRate,
                                                       std::shared_ptr<const RecordingClock> clock,
                                                       ApplicationAudioStream::Receiver receiver) override;
};

}  // namespace tavlo::platform
