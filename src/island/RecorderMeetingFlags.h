#pragma once

#include "island/IslandNeighbours.h"
#include "meetings/MeetingActivity.h"

namespace tavlo::island {

// The meeting recorder's state, as the recorder publishes it.
class RecorderMeetingFlags : public MeetingFlags {
public:
    explicit RecorderMeetingFlags(const meetings::MeetingActivity& activity) : activity_(activity) {}

    bool isActive() const override { return activity_.isActive(); }
    int elapsed() const override { return activity_.elapsed(); }
    bool recording() const override { return activity_.recording(); }

private:
    const meetings::MeetingActivity& activity_;
};

}  // namespace tavlo::island
