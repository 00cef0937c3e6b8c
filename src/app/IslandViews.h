#pragma once

namespace tavlo::island {
class FocusSession;
class MeetingFlags;
class MokuNotchIsland;
class TaskTimer;
}  // namespace tavlo::island

namespace tavlo::app {

// The island's neighbours the home tab reads besides the island itself.
struct IslandViewNeighbours {
    const island::FocusSession& focus;
    island::TaskTimer& taskTimer;
    const island::MeetingFlags& meeting;
};

// Gives the island its pill view, built over the shared services when the
// island makes its panel, with the open panel and its tabs.
void installIslandViews(island::MokuNotchIsland& island, IslandViewNeighbours neighbours);

}  // namespace tavlo::app
