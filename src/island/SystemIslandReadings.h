#pragma once

#include <QList>
#include <functional>

#include "capabilities/CapabilityNotice.h"
#include "island/IslandNeighbours.h"
#include "notifications/LocalNotificationEntry.h"

namespace tavlo::capabilities {
class AgendaSource;
}

namespace tavlo::island {

// One row per captured notification plus the capability notices that count
// as notifications (app badges left out), summed and saturated.
int islandNotificationCount(const QList<notifications::LocalNotificationEntry>& captured,
                            const QList<capabilities::CapabilityNotice>& notices);

// The readings over the machine's battery, the calendar source, the shared
// notification inbox and the live capability notices.
class SystemIslandReadings : public IslandReadings {
public:
    using BatteryReader = std::function<std::optional<capabilities::BatterySnapshot>()>;
    using NoticeReader = std::function<QList<capabilities::CapabilityNotice>()>;
    using CapturedReader = std::function<QList<notifications::LocalNotificationEntry>()>;

    SystemIslandReadings(BatteryReader battery, const capabilities::AgendaSource& calendar, CapturedReader captured,
                         NoticeReader notices);
    // Over the shared monitors and inbox.
    static SystemIslandReadings& shared();

    std::optional<capabilities::BatterySnapshot> battery() const override { return battery_(); }
    QList<liveActivity::CalendarEntry> calendar() const override;
    int notificationCount() const override;

private:
    BatteryReader battery_;
    const capabilities::AgendaSource& calendar_;
    CapturedReader captured_;
    NoticeReader notices_;
};

}  // namespace tavlo::island
