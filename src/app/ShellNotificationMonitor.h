#pragma once

#include <QString>
#include <memory>

#include "notifications/NotificationHub.h"

namespace tavlo::notifications {
class MokuNotificationMonitor;
class MokuNotificationSound;
}  // namespace tavlo::notifications

namespace tavlo::app {

// Names posted on the shared notification bus for the notification monitor,
// which would not hear them otherwise: the opened calendar or reminders
// published a new state; an account signed in or out.
inline const QString agendaStatePublished = QStringLiteral("TavloAgendaStatePublished");
inline const QString notificationAccountChanged = QStringLiteral("TavloNotificationAccountChanged");

// The notification monitor the drawer controller creates once it starts,
// over the capability notices, the task timer and the morning summary; its
// sound stays silent while a focus session holds notices quietly.
class ShellNotificationMonitorStart {
public:
    explicit ShellNotificationMonitorStart(notifications::NotificationHub& hub);
    ~ShellNotificationMonitorStart();

    // Creates the monitor on the first call only.
    void start();
    bool started() const { return monitor_ != nullptr; }

private:
    notifications::NotificationHub& hub_;
    std::unique_ptr<notifications::MokuNotificationSound> sound_;
    std::unique_ptr<notifications::MokuNotificationMonitor> monitor_;
};

}  // namespace tavlo::app
