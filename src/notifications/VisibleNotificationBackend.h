#pragma once

#include <QList>
#include <QSet>

#include "core/Clock.h"
#include "notifications/LocalNotificationEntry.h"
#include "notifications/NotificationSourceNames.h"

namespace tavlo::platform {
class NotificationCalls;
}

namespace tavlo::notifications {

// The result of one read of the visible notifications.
struct VisibleNotificationBatch {
    // The notification surface could be read, or at least one entry was.
    bool surfaceAvailable = false;
    QList<LocalNotificationEntry> entries{};
    // The entries that replace an earlier entry of the same identity (an updating notification).
    QSet<LocalNotificationEntry::Key> replacements{};
};

// What the capture driver reads through; blocking, called off the main thread.
class VisibleNotificationBackend {
public:
    virtual ~VisibleNotificationBackend() = default;
    // Whether the process may read other applications' notifications. Any thread.
    virtual bool trusted() const = 0;
    virtual VisibleNotificationBatch read(const QSet<QString>& allowed) const = 0;
};

// Takes the notification calls the desktop answered since the last read and
// keeps those an allowed source sent, oldest first; the others are dropped.
class DesktopNotificationBackend : public VisibleNotificationBackend {
public:
    DesktopNotificationBackend(platform::NotificationCalls& calls, NotificationSourceNames sources,
                               const core::Clock& clock)
        : calls_(calls), sources_(std::move(sources)), clock_(clock) {}

    bool trusted() const override;
    VisibleNotificationBatch read(const QSet<QString>& allowed) const override;

private:
    platform::NotificationCalls& calls_;
    NotificationSourceNames sources_;
    const core::Clock& clock_;
};

}  // namespace tavlo::notifications
