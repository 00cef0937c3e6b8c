#pragma once

#include "core/FeatureError.h"

namespace tavlo::voice::live {

// A step of the live conversation that failed, with the text the conversation ends with.
class LiveError : public core::FeatureError {
public:
    using FeatureError::FeatureError;
};

}  // namespace tavlo::voice::live
