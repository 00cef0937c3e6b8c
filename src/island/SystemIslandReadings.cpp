#include "island/SystemIslandReadings.h"

#include "capabilities/AgendaSource.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MokuNotificationRow.h"

namespace tavlo::island {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;
using notifications::MokuNotificationRow;

int islandNotificationCount(const QList<notifications::LocalNotificationEntry>& captured,
                            const QList<CapabilityNotice>& notices) {
    QList<CapabilityNotice> counted;
    for (const CapabilityNotice& notice : notices)
        if (notice.kind != CapabilityKind::appNotifications) counted.append(notice);
    return MokuNotificationRow::totalCount(MokuNotificationRow::captured(captured) +
                                           MokuNotificationRow::current(counted));
}

SystemIslandReadings::SystemIslandReadings(BatteryReader battery, const capabilities::AgendaSource& calendar,
                                           CapturedReader captured, NoticeReader notices)
    : battery_(std::move(battery)), calendar_(calendar), captured_(std::move(captured)), notices_(std::move(notices)) {}

QList<liveActivity::CalendarEntry> SystemIslandReadings::calendar() const {
    const capabilities::AgendaState state = calendar_.state();
    QList<liveActivity::CalendarEntry> entries;
    if (!state.available()) return entries;
    for (const capabilities::AgendaEntry& item : state.items)
        entries.append({item.title, item.start.toMSecsSinceEpoch() / 1000.0, item.allDay});
    return entries;
}

int SystemIslandReadings::notificationCount() const {
    return islandNotificationCount(captured_(), notices_());
}

}  // namespace tavlo::island
