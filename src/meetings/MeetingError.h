#pragma once

#include "core/FeatureError.h"

namespace tavlo::meetings {

// A step of the meeting recorder or its audio files that failed, with the text the recorder shows.
class MeetingError : public core::FeatureError {
public:
    using FeatureError::FeatureError;
};

}  // namespace tavlo::meetings
