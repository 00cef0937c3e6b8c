#pragma once

#include <QDateTime>
#include <QList>

#include "capabilities/CapabilityNotice.h"

namespace tavlo::capabilities {

// The badge rows of the applications the user follows, one per enabled source.
class AppNotificationNotices {
public:
    virtual ~AppNotificationNotices() = default;
    virtual QList<CapabilityNotice> notices(const QDateTime& at) const = 0;
};

// Stands in until the badge capability exists: no source is followed.
class PlaceholderAppNotifications : public AppNotificationNotices {
public:
    static PlaceholderAppNotifications& shared() {
        static PlaceholderAppNotifications placeholder;
        return placeholder;
    }
    QList<CapabilityNotice> notices(const QDateTime&) const override { return {}; }
};

}  // namespace tavlo::capabilities
