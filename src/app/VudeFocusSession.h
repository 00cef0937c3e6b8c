#pragma once

#include "island/IslandNeighbours.h"
#include "vude/ZiboFocus.h"

namespace tavlo::app {

// The island's focus session over the vude's focus model; the island counts
// time in seconds since 1970. The model measures a running session on its own
// monotonic clock, so the island's reading of the wall clock is not asked.
class VudeFocusSession : public island::FocusSession {
public:
    explicit VudeFocusSession(vude::ZiboFocus& focus) : focus_(focus) {}
    bool isActive() const override { return focus_.isActive(); }
    std::optional<double> endsAt() const override {
        if (!focus_.endsAt()) return std::nullopt;
        return double(focus_.endsAt()->toMSecsSinceEpoch()) / 1000.0;
    }
    int remaining(double) const override { return focus_.remaining(); }
    int totalSeconds() const override { return focus_.totalSeconds(); }
    void tick(double) override { focus_.tick(); }
    bool hasResult() const override { return focus_.result().has_value(); }
    bool holdsNotifications() const override { return focus_.holdsNotifications(); }
    void holdNotification() override { focus_.holdNotification(); }

private:
    vude::ZiboFocus& focus_;
};

}  // namespace tavlo::app
