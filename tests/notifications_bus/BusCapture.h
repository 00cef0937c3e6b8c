#pragma once

#include <memory>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/linux/SessionBusNotificationCalls.h"

namespace tavlo::notifications {

// The real capture road: a monitor of the session bus, the inbox, and the
// capture driver that reads the monitor's calls into it.
struct BusCapture {
    platform::SessionBusNotificationCalls calls;
    LocalNotificationInbox inbox{core::systemClock(), core::systemScheduler()};
    DesktopNotificationBackend backend{calls, catalogSourceNames(), core::systemClock()};
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    VisibleNotificationCapture capture{
        CaptureEnvironment{inbox, backend, calls, catalogSourceNames(), [] { return true; }, *preferences,
                           core::systemClock(), core::systemScheduler(), nullptr},
        true};
};

}  // namespace tavlo::notifications
