#include "voice/live/processing/WebRtcEchoCanceller.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::voice::live {
namespace {

// The microphone frame comes with the answer matched to it by time, running
// a little ahead, so the echo follows its reference by less than the filter's
// length and no further delay needs reporting.
constexpr int kReportedDelayMs = 0;

void check(int status, const char* step) {
    if (status != webrtc::AudioProcessing::kNoError)
        throw std::runtime_error(std::string("echo cancellation: ") + step + " failed (" + std::to_string(status) +
                                 ")");
}

}  // namespace

WebRtcEchoCanceller::WebRtcEchoCanceller(int captureRate, int playbackRate)
    : captureRate_(captureRate), playbackRate_(playbackRate), reverseOut_(size_t(playbackRate / 100)) {
    webrtc::Config config;
    // A longer filter that copes with a reported delay that is a little off.
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    processing_.reset(webrtc::AudioProcessing::Create(config));
    if (!processing_) throw std::runtime_error("echo cancellation: the audio processing could not be created");
    const webrtc::StreamConfig capture(captureRate, 1);
    const webrtc::StreamConfig playback(playbackRate, 1);
    check(processing_->Initialize(webrtc::ProcessingConfig{{capture, capture, playback, playback}}), "Initialize");
    webrtc::EchoCancellation* echo = processing_->echo_cancellation();
    check(echo->enable_drift_compensation(false), "drift compensation");
    check(echo->set_suppression_level(webrtc::EchoCancellation::kHighSuppression), "suppression level");
    check(echo->Enable(true), "Enable");
    check(processing_->high_pass_filter()->Enable(true), "high-pass filter");
}

WebRtcEchoCanceller::~WebRtcEchoCanceller() = default;

void WebRtcEchoCanceller::process(float* microphone, const float* played) {
    const webrtc::StreamConfig capture(captureRate_, 1);
    const webrtc::StreamConfig playback(playbackRate_, 1);
    float* reverseOut = reverseOut_.data();
    processing_->ProcessReverseStream(&played, playback, playback, &reverseOut);
    processing_->set_stream_delay_ms(kReportedDelayMs);
    processing_->ProcessStream(&microphone, capture, capture, &microphone);
}

}  // namespace tavlo::voice::live
