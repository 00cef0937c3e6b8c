#pragma once

#include <atomic>
#include <memory>

#include "platform/linux/PulseAudioModule.h"

namespace tavlo::platform {

// The default microphone and speaker of the PulseAudio server (PipeWire's
// too) as two streams on libpulse's own thread, which runs the client's work
// itself. The speaker is asked for a request's worth of audio at a time and
// the microphone delivers a fragment at a time, so the thread wakes a few
// dozen times a second; the positions are the server's own timing,
// interpolated on the monotonic clock between its updates.
class PulseDuplexStreams : public DuplexAudio {
public:
    explicit PulseDuplexStreams(const PulseFailureTexts& texts);
    ~PulseDuplexStreams() override;

    std::optional<Input> defaultInput() const override;
    void open(const Request& request, DuplexAudioClient& client) override;
    void dropPlayback() override;
    void close() override;

private:
    struct Streams;

    const PulseFailureTexts& texts_;
    int wakeFd_ = -1;  // wakes the streams' thread from any thread without its lock
    std::atomic<bool> dropWanted_ = false;
    std::unique_ptr<Streams> streams_;
};

}  // namespace tavlo::platform
