#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "meetings/MediaCodecs.h"

namespace tavlo::meetings {

// Mono AAC in an MPEG-4 audio file. Samples are encoded in the order given,
// each 1024-sample frame stamped by the number of samples before it, so the
// file's timeline has no gaps whatever the timing of the writes.
//
// While it grows, the file is written as fragments of about a second, each
// handed to the system as soon as it is complete, so a process killed or a
// disk filled in the middle leaves a file that plays up to its last whole
// fragment. A finished file is laid out whole again, with its index, as an
// ordinary MPEG-4 audio file.
// FFmpeg does the work, in the module tavlo-media-ffmpeg, loaded by the first
// writer; without the module the constructor throws MeetingError saying so.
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
    // After a failure, or when the rest cannot wait: closes the file as far as
    // its last whole fragment, which stays playable. Never throws.
    void keepWritten();
    // Closes and removes the file.
    void cancel();

    // Samples that reached the file in whole fragments: what a kill would leave.
    qint64 keptSamples() const;

    // Rewrites a fragmented file, whole or cut short, as an ordinary one in its
    // place, its first `primingSamples` trimmed from the timeline. Answers the
    // seconds it holds; nothing when it holds no audio that can be read, or
    // when the codecs cannot be loaded (the fragments then stay as they are).
    static std::optional<double> makeWhole(const QString& path, qint64 primingSamples = 0);

private:
    QString path_;
    std::unique_ptr<AacFileEncoding> encoding_;
};

}  // namespace tavlo::meetings
