#pragma once

#include <QList>

#include "notifications/LocalNotificationEntry.h"
#include "notifications/MokuNotificationRow.h"

namespace tavlo::notifications {

// What the notification monitor needs of the conversation hub, which owns the
// signed-in account's notification journal and history.
class NotificationHub {
public:
    virtual ~NotificationHub() = default;
    // While an account is signed in, lets the capture driver follow the chosen sources.
    virtual void synchronizeNotificationSources() = 0;
    // Records the rows that are new or changed in the journal.
    virtual void recordNotifications(const QList<MokuNotificationRow>& rows) = 0;
    // Records captured notifications as they arrive: new ones, and updates of recorded ones.
    virtual void recordContentNotifications(const QList<LocalNotificationEntry>& entries) = 0;
};

}  // namespace tavlo::notifications
