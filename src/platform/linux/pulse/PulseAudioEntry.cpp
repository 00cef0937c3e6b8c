// The entry point of the module tavlo-audio-pulse (platform/linux/PulseAudioModule.h).
#include "platform/linux/PulseAudioModule.h"
#include "platform/linux/pulse/PulseApplicationTap.h"
#include "platform/linux/pulse/PulseDuplexStreams.h"
#include "platform/linux/pulse/PulseMicrophoneCapture.h"

namespace {

using namespace tavlo::platform;

class PulseServer : public PulseAudioModule {
public:
    explicit PulseServer(const PulseFailureTexts& texts) : texts_(texts) {}

    std::unique_ptr<PulseCapture> applicationTap(const ApplicationTapRequest& request) override {
        return makePulseApplicationTap(request, texts_.capture());
    }
    std::unique_ptr<PulseCapture> microphoneCapture(int sampleRate, std::shared_ptr<const RecordingClock> clock,
                                                    std::function<void(const AudioBuffer&)> receiver,
                                                    std::function<void()> lost) override {
        return makePulseMicrophoneCapture(sampleRate, std::move(clock), std::move(receiver), std::move(lost),
                                          texts_.server());
    }
    std::unique_ptr<DuplexAudio> duplexAudio() override { return std::make_unique<PulseDuplexStreams>(texts_); }

private:
    const PulseFailureTexts& texts_;
};

}  // namespace

// `texts` lives as long as the process, like the module.
extern "C" Q_DECL_EXPORT PulseAudioModule* tavlo_pulse_audio(const PulseFailureTexts* texts) {
    static PulseServer server(*texts);
    return &server;
}
