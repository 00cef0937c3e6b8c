#pragma once

#include "platform/ApplicationAudio.h"

namespace tavlo::platform {

// One application's sound from the PulseAudio server (PipeWire's too): a
// monitor stream on each of its sink inputs, matched by the process that plays
// them or any of that process's ancestors, followed as inputs come and go, and
// mixed into one mono stream.
class PulseApplicationAudioCapture : public ApplicationAudioCapture {
public:
    std::unique_ptr<ApplicationAudioStream> makeStream(qint64 processId, int sampleRate,
                                                       ApplicationAudioStream::Receiver receiver) override;
};

// True when `processId` is `ancestorId` or one of its descendants (read from /proc).
bool processDescendsFrom(qint64 processId, qint64 ancestorId);

}  // namespace tavlo::platform
