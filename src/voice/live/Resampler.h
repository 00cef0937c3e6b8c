#pragma once

#include <QByteArray>

struct soxr;

namespace tavlo::voice::live {

// High-quality conversion of mono float audio to PCM16 at another rate
// (soxr), as a stream: its short delay carries over between calls. One thread.
class Resampler {
public:
    // Throws when soxr refuses the rates.
    Resampler(double inputRate, double outputRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Little-endian PCM16 for the samples given so far.
    QByteArray convert(const float* samples, qsizetype count);

private:
    soxr* soxr_ = nullptr;
    double ratio_;
};

}  // namespace tavlo::voice::live
