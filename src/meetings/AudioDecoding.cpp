#include "meetings/AudioDecoding.h"

#include "meetings/LoadedMediaCodecs.h"

namespace tavlo::meetings {

DecodedAudio decodeAudio(const QByteArray& file) {
    return translatingFailures([&] { return requiredMediaCodecs().decode(file); });
}

}  // namespace tavlo::meetings
