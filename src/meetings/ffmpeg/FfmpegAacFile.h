#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "meetings/MediaCodecs.h"

namespace tavlo::meetings {

// AacFileWriter's file over FFmpeg's encoder and MPEG-4 writer.
class FfmpegAacFile : public AacFileEncoding {
public:
    FfmpegAacFile(const QString& path, int sampleRate, int bitRate);
    ~FfmpegAacFile() override;
    FfmpegAacFile(const FfmpegAacFile&) = delete;
    FfmpegAacFile& operator=(const FfmpegAacFile&) = delete;

    void begin() override;
    void write(const float* samples, qint64 count) override;
    void finish() override;
    void keepWritten() override;
    qint64 keptSamples() const override;

private:
    struct Codec;
    void encodeFrame(bool flushing);
    void drainPackets();
    void flushFragment();

    QString path_;
    std::unique_ptr<Codec> codec_;
};

// AacFileWriter::makeWhole over FFmpeg.
std::optional<double> makeWholeAacFile(const QString& path, qint64 primingSamples);

}  // namespace tavlo::meetings
