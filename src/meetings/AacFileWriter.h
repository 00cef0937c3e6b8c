#pragma once

#include <QString>
#include <memory>

namespace tavlo::meetings {

// Mono AAC in an MPEG-4 audio file. Samples are encoded in the order given,
// each 1024-sample frame stamped by the number of samples before it, so the
// file's timeline has no gaps whatever the timing of the writes.
// Not thread-safe: one thread at a time. Every failure throws MeetingError.
class AacFileWriter {
public:
    AacFileWriter(const QString& path, int sampleRate, int bitRate);
    ~AacFileWriter();
    AacFileWriter(const AacFileWriter&) = delete;
    AacFileWriter& operator=(const AacFileWriter&) = delete;

    // Writes the file header; once, before the first samples.
    void begin();
    void write(const float* samples, qint64 count);
    // Encodes what is left and closes the file.
    void finish();
    // Closes and removes the file.
    void cancel();

private:
    struct Codec;
    void encodeFrame(bool flushing);
    void drainPackets();

    QString path_;
    std::unique_ptr<Codec> codec_;
};

}  // namespace tavlo::meetings
