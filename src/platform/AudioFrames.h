#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

#include "core/FeatureError.h"

namespace tavlo::platform {

// Mono audio frames as a capture hands them over.
struct AudioBuffer {
    enum class Format { Float32, Int16 };
    Format format = Format::Float32;
    QByteArray data;  // native-endian samples, one channel
    bool ready = true;
    // Where the first frame lies on the recording's clock (RecordingClock), for
    // a capture that places its sound on one: frames before it that no buffer
    // brought were silent. None: straight after the previous buffer.
    std::optional<qint64> start;

    qint64 frames() const { return data.size() / (format == Format::Float32 ? 4 : 2); }
};

// A failure of an audio facility; the text is what the user reads.
class AudioError : public core::FeatureError {
public:
    using FeatureError::FeatureError;
};

}  // namespace tavlo::platform
