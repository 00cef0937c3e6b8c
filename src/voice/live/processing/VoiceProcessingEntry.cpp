// The entry point of the module tavlo-voice-processing (voice/live/VoiceProcessing.h).
#include "voice/live/processing/SoxrResampler.h"
#include "voice/live/processing/WebRtcEchoCanceller.h"

namespace {

using namespace tavlo::voice::live;

class WebRtcAndSoxr : public VoiceProcessing {
public:
    std::unique_ptr<EchoCanceller> echoCanceller(int captureRate, int playbackRate) override {
        return std::make_unique<WebRtcEchoCanceller>(captureRate, playbackRate);
    }
    std::unique_ptr<Resampler> resampler(double inputRate, double outputRate) override {
        return std::make_unique<SoxrResampler>(inputRate, outputRate);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT VoiceProcessing* tavlo_voice_processing() {
    static WebRtcAndSoxr processing;
    return &processing;
}
