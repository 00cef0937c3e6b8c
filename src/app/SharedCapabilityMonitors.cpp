#include "app/SharedCapabilityMonitors.h"

#include "capabilities/BatteryCapability.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Logging.h"

namespace tavlo::app {

void SharedCapabilityMonitors::battery() {
    capabilities::BatteryCapability::shared();
}

void SharedCapabilityMonitors::network() {
    capabilities::NetworkCapability::shared();
}

void SharedCapabilityMonitors::wake() {
    capabilities::WakeCapability::shared();
}

void SharedCapabilityMonitors::appNotification() {
    if (appNotificationCreated_) return;
    appNotificationCreated_ = true;
    qCInfo(lcApp) << "Capability monitor created: app-notification (placeholder)";
}

}  // namespace tavlo::app
