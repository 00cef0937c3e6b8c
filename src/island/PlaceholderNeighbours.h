#pragma once

#include "island/IslandNeighbours.h"

// Stand-ins for the island's neighbours that are not built yet; each
// subsystem's own work replaces its placeholder (docs/architecture.md).
namespace tavlo::island {

// No focus session ever runs.
class PlaceholderFocus : public FocusSession {
public:
    bool isActive() const override { return false; }
    int remaining(double) const override { return 0; }
    int totalSeconds() const override { return 0; }
    void tick(double) override {}
    bool hasResult() const override { return false; }
    bool holdsNotifications() const override { return false; }
    void holdNotification() override {}
};

// No vude strip, weather or chat history exists yet: each request is logged once.
class PlaceholderSurroundings : public IslandSurroundings {
public:
    void showVude() override;
    void refreshWeatherIfNeeded() override {}
    void syncChatHistory(bool) override {}
    void endScreenGlow() override {}

private:
    bool loggedVude_ = false;
};

}  // namespace tavlo::island
