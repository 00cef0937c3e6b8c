#include "meetings/MeetingActivity.h"

#include "core/NotificationBus.h"

namespace tavlo::meetings {

MeetingActivity& MeetingActivity::shared() {
    static MeetingActivity activity(core::NotificationBus::shared());
    return activity;
}

void MeetingActivity::setIsActive(bool active) {
    const bool changed = isActive_ != active;
    isActive_ = active;
    if (changed) bus_.post(didChange);
}

}  // namespace tavlo::meetings
