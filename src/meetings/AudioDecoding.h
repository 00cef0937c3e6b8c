#pragma once

#include <QByteArray>

namespace tavlo::meetings {

// Interleaved 16-bit samples of a whole recording.
struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    double seconds() const {
        return sampleRate > 0 && channels > 0 ? double(samples.size()) / (2.0 * channels * sampleRate) : 0.0;
    }
};

// Decodes a complete audio file held in memory (AAC in MPEG-4 and whatever
// else FFmpeg reads). Throws MeetingError when it is no audio it can read.
DecodedAudio decodeAudio(const QByteArray& file);

}  // namespace tavlo::meetings
