#pragma once

namespace tavlo::app::ports {

// The island controller as the shell uses it.
class MokuNotchIsland {
public:
    virtual ~MokuNotchIsland() = default;
    // Starts the island's update loop when the ready experience starts.
    virtual void show() = 0;
    // Stops it while onboarding is incomplete; the vude strip stays.
    virtual void hide() = 0;
    // Shows the vude strip and posts "ZiboVudeSelect" with the island's current tab; the popover it opens takes the
    // keyboard.
    virtual void open() = 0;
};

}  // namespace tavlo::app::ports
