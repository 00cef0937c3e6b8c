#include "meetings/MeetingActivity.h"

#include "core/NotificationBus.h"

namespace tavlo::meetings {

void MeetingActivity::setIsActive(bool active) {
    const bool changed = isActive_ != active;
    isActive_ = active;
    if (changed) core::NotificationBus::shared().post(didChange);
}

}  // namespace tavlo::meetings
