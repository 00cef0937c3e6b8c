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

    // The process's badge capability lives above this library: the shell hands
    // it in at start-up, before the shared notice list or summary is built.
    static void provideShared(AppNotificationNotices& notices);
    static AppNotificationNotices& shared();
};

}  // namespace tavlo::capabilities
