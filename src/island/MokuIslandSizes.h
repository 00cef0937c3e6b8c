#pragma once

namespace tavlo::island {

// Width of the open island on every surface but the home surface.
inline constexpr double openWidth = 720;

}  // namespace tavlo::island
