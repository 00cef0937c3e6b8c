#pragma once

#include <QByteArray>
#include <cmath>
#include <vector>

#include "platform/ApplicationAudio.h"

namespace tavlo::test {

// `frames` float samples of a 440 Hz tone, well above silence, continuing a
// tone that began `start` frames earlier, as a capture hands them over.
inline platform::AudioBuffer toneBuffer(qint64 start, qint64 frames, int sampleRate = 48000) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * float(std::sin(2 * M_PI * 440.0 * double(start + qint64(i)) / sampleRate));
    }
    platform::AudioBuffer buffer;
    buffer.data = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(float)));
    return buffer;
}

}  // namespace tavlo::test
