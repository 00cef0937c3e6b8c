#pragma once

#include <QString>

#include "meetings/MediaCodecs.h"
#include "meetings/MeetingError.h"

namespace tavlo::meetings {

// The codecs of the module tavlo-media-ffmpeg, loaded on the first call;
// null when the module cannot be loaded (the reason is logged).
MediaCodecs* loadedMediaCodecs();
// The same, or a MeetingError saying that the module is missing.
MediaCodecs& requiredMediaCodecs();

// The text the recorder shows for a step of the codecs that failed.
QString failureText(MediaCodecFailure failure);

// Runs `step` of the codecs, turning its failure into the MeetingError the recorder shows.
template <typename Step>
auto translatingFailures(Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const MediaCodecFailure& failure) {
        throw MeetingError(failureText(failure));
    }
}

}  // namespace tavlo::meetings
