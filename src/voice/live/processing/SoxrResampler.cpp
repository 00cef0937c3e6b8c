#include "voice/live/processing/SoxrResampler.h"

#include <soxr.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace tavlo::voice::live {

SoxrResampler::SoxrResampler(double inputRate, double outputRate) : ratio_(outputRate / inputRate) {
    soxr_error_t error = nullptr;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_ = soxr_create(inputRate, outputRate, 1, &error, &io, &quality, nullptr);
    if (error || !soxr_) throw std::runtime_error(std::string("resampler: ") + (error ? error : "not created"));
}

SoxrResampler::~SoxrResampler() {
    soxr_delete(soxr_);
}

QByteArray SoxrResampler::convert(const float* samples, qsizetype count) {
    // Room for this call's share and what the filter still held back.
    const qsizetype capacity = qsizetype(std::ceil(double(count) * ratio_)) + 64;
    QByteArray out(capacity * 2, Qt::Uninitialized);
    size_t consumed = 0;
    size_t produced = 0;
    soxr_process(soxr_, samples, size_t(count), &consumed, out.data(), size_t(capacity), &produced);
    out.truncate(qsizetype(produced) * 2);
    return out;
}

}  // namespace tavlo::voice::live
