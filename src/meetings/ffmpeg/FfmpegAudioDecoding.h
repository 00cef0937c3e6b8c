#pragma once

#include <QByteArray>

#include "meetings/AudioDecoding.h"

namespace tavlo::meetings {

// decodeAudio over FFmpeg; throws MediaCodecFailure when it is no audio FFmpeg reads.
DecodedAudio decodeWithFfmpeg(const QByteArray& file);

}  // namespace tavlo::meetings
