// The capability monitors of this process, on the Linux backends.
#include <QCoreApplication>

#include "capabilities/AgendaSource.h"
#include "capabilities/AppNotificationNotices.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/LiveNotices.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "platform/linux/QtNetworkPathMonitor.h"
#include "platform/linux/SysfsPowerSupply.h"

namespace tavlo::capabilities {

BatteryCapability& BatteryCapability::shared() {
    static auto* instance = [] {
        platform::PowerSupply& supply = platform::SysfsPowerSupply::shared();
        return new BatteryCapability(
            core::Preferences::shared(), true, [&supply] { return BatterySnapshot::read(supply); }, supply,
            core::processClock(), core::processScheduler(), QCoreApplication::instance());
    }();
    return *instance;
}

WakeCapability& WakeCapability::shared() {
    static auto* instance =
        new WakeCapability(core::Preferences::shared(), true, platform::LogindSleepAndLock::shared(),
                           core::processClock(), QCoreApplication::instance());
    return *instance;
}

NetworkCapability& NetworkCapability::shared() {
    static auto* instance =
        new NetworkCapability(core::Preferences::shared(), true, platform::QtNetworkPathMonitor::shared(),
                              platform::LogindSleepAndLock::shared(), core::processClock(), core::processScheduler(),
                              QCoreApplication::instance());
    return *instance;
}

LiveNotices& LiveNotices::shared() {
    static LiveNotices live(
        Sources{sharedCalendar(), sharedReminders(), BatteryCapability::shared(), NetworkCapability::shared(),
                WakeCapability::shared(), AppNotificationNotices::shared()},
        core::processClock());
    return live;
}

}  // namespace tavlo::capabilities
