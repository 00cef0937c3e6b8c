#pragma once

#include <memory>

#include "notifications/NotificationHub.h"

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::notifications {
class MokuNotificationMonitor;
class MokuNotificationSound;
class VisibleNotificationCapture;
}  // namespace tavlo::notifications

namespace tavlo::app::placeholders {

// The conversation hub's notification side before the hub exists: capture
// follows the chosen sources while an account is signed in, and with no
// journal open nothing is recorded.
class PlaceholderNotificationHub : public notifications::NotificationHub {
public:
    PlaceholderNotificationHub(server::MokuAccount& account, notifications::VisibleNotificationCapture& capture)
        : account_(account), capture_(capture) {}

    void synchronizeNotificationSources() override;
    void recordNotifications(const QList<notifications::MokuNotificationRow>&) override {}
    void recordContentNotifications(const QList<notifications::LocalNotificationEntry>&) override {}

private:
    server::MokuAccount& account_;
    notifications::VisibleNotificationCapture& capture_;
};

// The notification monitor the drawer controller creates once it starts,
// with stand-ins for the neighbours not built yet: no capability notices,
// no task timer, no morning summary, and a focus mode that is never quiet.
class PlaceholderNotificationMonitorStart {
public:
    explicit PlaceholderNotificationMonitorStart(server::MokuAccount& account);
    ~PlaceholderNotificationMonitorStart();

    // Creates the monitor on the first call only.
    void start();
    bool started() const { return monitor_ != nullptr; }

private:
    server::MokuAccount& account_;
    std::unique_ptr<PlaceholderNotificationHub> hub_;
    std::unique_ptr<notifications::MokuNotificationSound> sound_;
    std::unique_ptr<notifications::MokuNotificationMonitor> monitor_;
};

}  // namespace tavlo::app::placeholders
