#pragma once

#include <QList>
#include <QTimeZone>

#include "capabilities/CapabilityNotice.h"

namespace tavlo::core {
class Clock;
}

namespace tavlo::capabilities {

class AgendaSource;
class AppNotificationNotices;
class BatteryCapability;
class NetworkCapability;
class WakeCapability;

// Where the capability monitors meet: the rows of the calendar, reminders,
// battery, network and wake, then the badge rows of followed applications.
// Nothing is cached; every call reads the monitors again.
class LiveNotices {
public:
    struct Sources {
        AgendaSource& calendar;
        AgendaSource& reminders;
        BatteryCapability& battery;
        NetworkCapability& network;
        WakeCapability& wake;
        AppNotificationNotices& appNotifications;
    };

    LiveNotices(Sources sources, core::Clock& clock, QTimeZone zone = QTimeZone::systemTimeZone());

    // Over the shared monitors; creating it may start them as their switches say.
    static LiveNotices& shared();

    QList<CapabilityNotice> notices() const;
    // When notices() may next answer otherwise by the passing of time alone.
    std::optional<QDateTime> nextChange() const;

private:
    Sources sources_;
    core::Clock& clock_;
    QTimeZone zone_;
};

}  // namespace tavlo::capabilities
