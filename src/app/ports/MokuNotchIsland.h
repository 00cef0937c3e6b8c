#pragma once

namespace tavlo::app::ports {

// The island controller as the status menu uses it.
class MokuNotchIsland {
public:
    virtual ~MokuNotchIsland() = default;
    // Shows the vude strip and posts "ZiboVudeSelect" with the island's current tab.
    virtual void open() = 0;
};

}  // namespace tavlo::app::ports
