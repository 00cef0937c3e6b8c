#pragma once

#include "island/IslandNeighbours.h"

// Stand-ins for the island's neighbours that are not built yet; each
// subsystem's own work replaces its placeholder (docs/architecture.md).
namespace tavlo::island {

// No vude strip exists yet: its first request is logged. The weather, the chat
// history and the screen glow are the shell's to serve.
class PlaceholderSurroundings : public IslandSurroundings {
public:
    void showVude() override;
    void syncChatHistory(bool) override {}
    void endScreenGlow() override {}

private:
    bool loggedVude_ = false;
};

}  // namespace tavlo::island
