#pragma once

#include <QDateTime>
#include <cmath>

#include "island/IslandNeighbours.h"
#include "vude/ZiboFocus.h"

namespace tavlo::app {

// The island's focus session over the vude's focus model; the island counts
// time in seconds since 1970.
class VudeFocusSession : public island::FocusSession {
public:
    explicit VudeFocusSession(vude::ZiboFocus& focus) : focus_(focus) {}
    bool isActive() const override { return focus_.isActive(); }
    std::optional<double> endsAt() const override {
        if (!focus_.endsAt()) return std::nullopt;
        return double(focus_.endsAt()->toMSecsSinceEpoch()) / 1000.0;
    }
    int remaining(double now) const override { return focus_.remaining(instant(now)); }
    int totalSeconds() const override { return focus_.totalSeconds(); }
    void tick(double now) override { focus_.tick(instant(now)); }
    bool hasResult() const override { return focus_.result().has_value(); }
    bool holdsNotifications() const override { return focus_.holdsNotifications(); }
    void holdNotification() override { focus_.holdNotification(); }

private:
    static QDateTime instant(double secondsSince1970) {
        return QDateTime::fromMSecsSinceEpoch(std::llround(secondsSince1970 * 1000), Qt::UTC);
    }
    vude::ZiboFocus& focus_;
};

}  // namespace tavlo::app
