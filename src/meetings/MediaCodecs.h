#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "meetings/AudioDecoding.h"

namespace tavlo::meetings {

// A step of the codecs that failed; the program turns it into the text it shows.
struct MediaCodecFailure {
    enum Step { prepare, write, read };
    Step step;
    // The disk had no room left for what was written.
    bool diskFull = false;
};

// One mono AAC file being written (AacFileWriter says how). Every failure throws MediaCodecFailure.
class AacFileEncoding {
public:
    virtual ~AacFileEncoding() = default;
    virtual void begin() = 0;
    virtual void write(const float* samples, qint64 count) = 0;
    virtual void finish() = 0;
    virtual void keepWritten() = 0;
    virtual qint64 keptSamples() const = 0;
};

// The audio codecs over FFmpeg, which the module tavlo-media-ffmpeg offers,
// so that FFmpeg and the libraries under it load only when a meeting or a
// recorded request first needs them.
class MediaCodecs {
public:
    virtual ~MediaCodecs() = default;
    virtual std::unique_ptr<AacFileEncoding> aacFile(const QString& path, int sampleRate, int bitRate) = 0;
    virtual std::optional<double> makeWhole(const QString& path, qint64 primingSamples) = 0;
    virtual DecodedAudio decode(const QByteArray& file) = 0;
};

}  // namespace tavlo::meetings
