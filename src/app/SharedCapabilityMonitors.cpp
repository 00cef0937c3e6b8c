#include "app/SharedCapabilityMonitors.h"

#include "capabilities/AgendaSource.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "notifications/AppNotificationCapability.h"

namespace tavlo::app {

void SharedCapabilityMonitors::agenda() {
    capabilities::openSharedAgendas();
}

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
    notifications::AppNotificationCapability::shared();
}

}  // namespace tavlo::app
