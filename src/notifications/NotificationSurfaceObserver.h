#pragma once

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <functional>

#include "core/Clock.h"

namespace tavlo::platform {
class NotificationCalls;
}

namespace tavlo::notifications {

// Turns each burst of new notification calls into one change at once and one
// more a quarter second later, so a notification drawn in steps is read
// complete. Main thread only.
class NotificationSurfaceObserver : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTrailingDelay{250};

    NotificationSurfaceObserver(platform::NotificationCalls& calls, core::Scheduler& scheduler);
    ~NotificationSurfaceObserver() override;

    // Attaches when calls can be observed, keeps a good attachment, and
    // detaches when they no longer can.
    void reconcile();
    // Detaches and turns every scheduled change into a no-op.
    void stop();

    std::function<void()> onChange;
    int eventCount() const { return eventCount_; }
    int registeredCount() const { return int(registered_.size()); }

private:
    void changed();

    platform::NotificationCalls& calls_;
    core::Scheduler& scheduler_;
    QMetaObject::Connection attachment_;
    QStringList registered_;
    bool pending_ = false;
    int epoch_ = 0;
    int eventCount_ = 0;
};

}  // namespace tavlo::notifications
