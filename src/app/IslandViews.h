#pragma once

namespace tavlo::island {
class MokuNotchIsland;
}

namespace tavlo::app {

// Gives the island its pill view, built over the shared services when the
// island makes its panel.
void installIslandViews(island::MokuNotchIsland& island);

}  // namespace tavlo::app
