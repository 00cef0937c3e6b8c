#include "notifications/MokuNotificationMonitor.h"

#include "notifications/LocalNotificationInbox.h"
#include "notifications/MainThread.h"
#include "notifications/NotificationHub.h"

namespace tavlo::notifications {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;

MokuNotificationMonitor::MokuNotificationMonitor(MonitorEnvironment environment) : env_(std::move(environment)) {
    timer_ = env_.scheduler.repeating(kInterval, this, [this] { refresh(); });
}

MokuNotificationMonitor::~MokuNotificationMonitor() {
    timer_.cancel();
}

void MokuNotificationMonitor::refresh() {
    requireMainThread();
    if (refreshing_) return;
    refreshing_ = true;
    env_.hub.synchronizeNotificationSources();

    QList<MokuNotificationRow> rows = MokuNotificationRow::captured(env_.inbox.entries());
    // App badges have their own road; they never join this list.
    QList<CapabilityNotice> notices = env_.notices();
    notices.removeIf([](const CapabilityNotice& notice) { return notice.kind == CapabilityKind::appNotifications; });
    rows += MokuNotificationRow::current(notices);
    rows += env_.taskTimerRows(env_.clock.now());
    rows += env_.morningSummaryRows();
    rows_ = std::move(rows);

    // Captured rows reach the journal with their entries; the morning summary by its own road.
    QList<MokuNotificationRow> journalled;
    for (const MokuNotificationRow& row : std::as_const(rows_))
        if (!row.content && row.id != morningSummaryId) journalled.append(row);
    env_.hub.recordNotifications(journalled);
    env_.hub.recordContentNotifications(env_.inbox.entries());

    const double time = std::chrono::duration<double>(env_.clock.uptime()).count();
    if (soundPolicy_.shouldPlay(rows_, env_.soundEnabled(), time)) env_.playSound();
    refreshing_ = false;
}

}  // namespace tavlo::notifications
