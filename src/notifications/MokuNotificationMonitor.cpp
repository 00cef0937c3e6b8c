#include "notifications/MokuNotificationMonitor.h"

#include "notifications/LocalNotificationInbox.h"
#include "notifications/MainThread.h"
#include "notifications/NotificationHub.h"

namespace tavlo::notifications {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;

MokuNotificationMonitor::MokuNotificationMonitor(MonitorEnvironment environment) : env_(std::move(environment)) {
    firstPass_ = env_.scheduler.singleShot(kFirstPass, this, [this] { refresh(); });
    // Each captured notification reaches the journal as it arrives, however many come at once.
    connect(&env_.inbox, &LocalNotificationInbox::accepted, this,
            [this](const LocalNotificationEntry& entry) { env_.hub.recordContentNotifications({entry}); });
    connect(&env_.inbox, &LocalNotificationInbox::entriesChanged, this, &MokuNotificationMonitor::refreshSoon);
    env_.followChanges(this, [this] { refreshSoon(); });
}

MokuNotificationMonitor::~MokuNotificationMonitor() {
    firstPass_.cancel();
    timedChange_.cancel();
}

void MokuNotificationMonitor::refreshSoon() {
    // Before the first pass, that pass takes the change in.
    if (passQueued_ || firstPass_.isActive()) return;
    passQueued_ = true;
    env_.scheduler.nextTurn(this, [this] {
        passQueued_ = false;
        refresh();
    });
}

void MokuNotificationMonitor::scheduleTimedChange() {
    timedChange_.cancel();
    const QDateTime now = env_.clock.now();
    const std::optional<QDateTime> next = env_.nextTimedChange(now);
    if (!next || *next <= now) return;
    timedChange_ =
        env_.scheduler.singleShot(std::chrono::milliseconds(now.msecsTo(*next)), this, [this] { refresh(); });
}

void MokuNotificationMonitor::refresh() {
    requireMainThread();
    if (refreshing_) return;
    refreshing_ = true;
    env_.hub.synchronizeNotificationSources();

    QList<MokuNotificationRow> captured = MokuNotificationRow::captured(env_.inbox.entries());
    // App badges have their own road; they never join this list.
    QList<CapabilityNotice> notices = env_.notices();
    notices.removeIf([](const CapabilityNotice& notice) { return notice.kind == CapabilityKind::appNotifications; });
    QList<MokuNotificationRow> noticeRows = MokuNotificationRow::current(notices);
    QList<MokuNotificationRow> timerRows = env_.taskTimerRows(env_.clock.now());
    QList<MokuNotificationRow> summaryRows = env_.morningSummaryRows();
    rows_ = std::move(captured);
    rows_.reserve(rows_.size() + noticeRows.size() + timerRows.size() + summaryRows.size());
    rows_.append(std::move(noticeRows));
    rows_.append(std::move(timerRows));
    rows_.append(std::move(summaryRows));

    // Captured rows reach the journal with their entries as they arrive; the morning summary by its own road.
    QList<MokuNotificationRow> journalled;
    for (const MokuNotificationRow& row : std::as_const(rows_))
        if (!row.content && row.id != morningSummaryId) journalled.append(row);
    env_.hub.recordNotifications(journalled);

    const double time = std::chrono::duration<double>(env_.clock.uptime()).count();
    if (soundPolicy_.shouldPlay(rows_, env_.soundEnabled(), time)) env_.playSound();
    scheduleTimedChange();
    refreshing_ = false;
}

}  // namespace tavlo::notifications
