#pragma once

#include "app/ports/CapabilityMonitors.h"

namespace tavlo::app {

// The process-wide battery, network and wake monitors. The app-notification
// capability is not built yet: its call only marks it created.
class SharedCapabilityMonitors : public ports::CapabilityMonitors {
public:
    void battery() override;
    void network() override;
    void wake() override;
    void appNotification() override;

private:
    bool appNotificationCreated_ = false;
};

}  // namespace tavlo::app
