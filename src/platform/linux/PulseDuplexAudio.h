#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/DuplexAudio.h"

namespace tavlo::platform {

// The default microphone and speaker of the PulseAudio server (PipeWire's
// too), whose streams live in the module tavlo-audio-pulse: the module loads
// the first time the microphone is looked for or the streams open, and when
// it cannot, open() says so in the user's words.
class PulseDuplexAudio : public DuplexAudio {
public:
    std::optional<Input> defaultInput() const override;
    void open(const Request& request, DuplexAudioClient& client) override;
    void dropPlayback() override;
    void close() override;

private:
    // The module's streams, made on the first call that needs them; null when the module cannot be loaded.
    DuplexAudio* streams() const;

    mutable std::once_flag made_;
    mutable std::unique_ptr<DuplexAudio> streams_;
    mutable std::atomic<DuplexAudio*> madeStreams_ = nullptr;  // read by dropPlayback() on any thread
};

}  // namespace tavlo::platform
