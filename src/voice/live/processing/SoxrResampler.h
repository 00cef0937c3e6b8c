#pragma once

#include "voice/live/VoiceProcessing.h"

struct soxr;

namespace tavlo::voice::live {

// soxr's resampler, at its high quality.
class SoxrResampler : public Resampler {
public:
    // Throws when soxr refuses the rates.
    SoxrResampler(double inputRate, double outputRate);
    ~SoxrResampler() override;
    SoxrResampler(const SoxrResampler&) = delete;
    SoxrResampler& operator=(const SoxrResampler&) = delete;

    QByteArray convert(const float* samples, qsizetype count) override;

private:
    soxr* soxr_ = nullptr;
    double ratio_;
};

}  // namespace tavlo::voice::live
