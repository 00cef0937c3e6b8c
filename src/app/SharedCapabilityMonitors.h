#pragma once

#include "app/ports/CapabilityMonitors.h"

namespace tavlo::app {

// The process-wide agenda, battery, network, wake and app-notification monitors.
class SharedCapabilityMonitors : public ports::CapabilityMonitors {
public:
    void agenda() override;
    void battery() override;
    void network() override;
    void wake() override;
    void appNotification() override;
};

}  // namespace tavlo::app
