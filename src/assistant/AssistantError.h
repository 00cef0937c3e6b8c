#pragma once

#include "core/FeatureError.h"

namespace tavlo::assistant {

// A step of the assistant (a tool, an attachment) that refused or failed, with
// the text the chat and the model read.
class AssistantError : public core::FeatureError {
public:
    using FeatureError::FeatureError;
};

}  // namespace tavlo::assistant
