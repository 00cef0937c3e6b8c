#include "app/ShellNotificationMonitor.h"

#include "capabilities/LiveNotices.h"
#include "capabilities/MorningSummary.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MokuNotificationMonitor.h"
#include "notifications/MokuNotificationSound.h"
#include "voice/MokuTaskTimer.h"
#include "vude/ZiboFocus.h"

namespace tavlo::app {

using namespace tavlo::notifications;

ShellNotificationMonitorStart::ShellNotificationMonitorStart(NotificationHub& hub) : hub_(hub) {}

ShellNotificationMonitorStart::~ShellNotificationMonitorStart() = default;

void ShellNotificationMonitorStart::start() {
    if (monitor_) return;
    sound_ =
        std::make_unique<MokuNotificationSound>(core::Preferences::shared(), [] { return vude::ZiboFocus::quiet(); });
    MokuNotificationSound& sound = *sound_;
    monitor_ = std::make_unique<MokuNotificationMonitor>(MonitorEnvironment{
        LocalNotificationInbox::shared(), hub_, [] { return capabilities::LiveNotices::shared().notices(); },
        [](const QDateTime& now) { return voice::MokuTaskTimer::shared().rows(now); },
        [] {
            QList<MokuNotificationRow> rows;
            if (const auto row = capabilities::MorningSummary::shared().row()) {
                MokuNotificationRow summary;
                summary.id = row->id;
                summary.title = row->title;
                summary.detail = row->detail;
                summary.count = row->count;
                summary.signature = row->signature;
                summary.priority = row->priority;
                rows.append(summary);
            }
            return rows;
        },
        [&sound] { return sound.enabled(); }, [&sound] { sound.play(); }, core::processClock(),
        core::processScheduler()});
}

}  // namespace tavlo::app
