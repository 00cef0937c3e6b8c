#pragma once

namespace tavlo::app::ports {

// The shared system-capability monitors. Each call creates its monitor on
// first use (which starts watching when its own preference is on) and does
// nothing afterwards.
class CapabilityMonitors {
public:
    virtual ~CapabilityMonitors() = default;
    // The calendar and the reminders.
    virtual void agenda() = 0;
    virtual void battery() = 0;
    virtual void network() = 0;
    virtual void wake() = 0;
    virtual void appNotification() = 0;
};

}  // namespace tavlo::app::ports
