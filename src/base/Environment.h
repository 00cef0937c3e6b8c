#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::base {

// Reads one environment variable; nullopt when it is not set at all, which
// differs from being set to the empty string.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

EnvironmentLookup processEnvironment();

}  // namespace tavlo::base
