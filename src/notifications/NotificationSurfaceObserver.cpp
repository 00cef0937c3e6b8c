#include "notifications/NotificationSurfaceObserver.h"

#include "notifications/MainThread.h"
#include "platform/NotificationCalls.h"

namespace tavlo::notifications {

NotificationSurfaceObserver::NotificationSurfaceObserver(platform::NotificationCalls& calls, core::Scheduler& scheduler)
    : calls_(calls), scheduler_(scheduler) {}

NotificationSurfaceObserver::~NotificationSurfaceObserver() {
    stop();
}

void NotificationSurfaceObserver::reconcile() {
    requireMainThread();
    if (!calls_.observing()) {
        stop();
        return;
    }
    if (attachment_ && !registered_.isEmpty()) return;
    stop();
    registered_ = calls_.eventRules();
    attachment_ = connect(&calls_, &platform::NotificationCalls::called, this, &NotificationSurfaceObserver::changed);
}

void NotificationSurfaceObserver::stop() {
    ++epoch_;
    pending_ = false;
    disconnect(attachment_);
    attachment_ = {};
    registered_.clear();
}

void NotificationSurfaceObserver::changed() {
    ++eventCount_;
    if (pending_) return;
    pending_ = true;
    const int epoch = epoch_;
    scheduler_.nextTurn(this, [this, epoch] {
        if (epoch != epoch_) return;
        pending_ = false;
        if (onChange) onChange();
        scheduler_.singleShot(kTrailingDelay, this, [this, epoch] {
            if (epoch == epoch_ && onChange) onChange();
        });
    });
}

}  // namespace tavlo::notifications
