#pragma once

#include "island/IslandNeighbours.h"
#include "meetings/MeetingActivity.h"

namespace tavlo::island {

// The meeting recorder's state, as the recorder publishes it.
class RecorderMeetingFlags : public MeetingFlags {
public:
    bool isActive() const override { return meetings::MeetingActivity::isActive(); }
    int elapsed() const override { return meetings::MeetingActivity::elapsed(); }
    bool recording() const override { return meetings::MeetingActivity::recording(); }
};

}  // namespace tavlo::island
