#include "capabilities/LiveNotices.h"

#include "capabilities/AgendaSource.h"
#include "capabilities/AppNotificationNotices.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/CapabilityNotices.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Clock.h"
#include "core/ZiboLanguage.h"

namespace tavlo::capabilities {

LiveNotices::LiveNotices(Sources sources, core::Clock& clock, QTimeZone zone)
    : sources_(sources), clock_(clock), zone_(std::move(zone)) {}

QList<CapabilityNotice> LiveNotices::notices() const {
    const BatteryCapability& battery = sources_.battery;
    QList<CapabilityNotice> notices = currentNotices(
        clock_.now(), {sources_.calendar.state(), sources_.reminders.state()}, battery.enabled(), battery.snapshot(),
        battery.event(), &sources_.network, &sources_.wake, zone_, core::ZiboLanguage::locale());
    notices << sources_.appNotifications.notices(clock_.now());
    return notices;
}

std::optional<QDateTime> LiveNotices::nextChange() const {
    return nextNoticeChange(clock_.now(), {sources_.calendar.state(), sources_.reminders.state()},
                            {sources_.battery.event(), sources_.network.event(), sources_.wake.event()}, zone_);
}

}  // namespace tavlo::capabilities
