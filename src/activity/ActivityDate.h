#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "activity/ActivityModel.h"

namespace tavlo::activity {

// "2024-05-01T12:00:00Z": UTC, whole seconds (a fraction is dropped, rounding down).
std::string formatActivityDate(ActivityTime time);

// Accepts exactly the form written above; a fraction, another zone, a missing
// field or an impossible date gives nullopt.
std::optional<ActivityTime> parseActivityDate(std::string_view text);

}  // namespace tavlo::activity
