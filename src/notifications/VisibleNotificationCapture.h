#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <functional>
#include <optional>

#include "core/Clock.h"
#include "notifications/NotificationSourceNames.h"
#include "notifications/NotificationSurfaceObserver.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class NotificationCalls;
class SleepAndLock;
}  // namespace tavlo::platform

namespace tavlo::notifications {

class LocalNotificationInbox;
class VisibleNotificationBackend;

// What the capture driver works with.
struct CaptureEnvironment {
    LocalNotificationInbox& inbox;
    // Read on the driver's own background queue.
    VisibleNotificationBackend& backend;
    // Watched for new notifications between the timer's reads.
    platform::NotificationCalls& calls;
    NotificationSourceNames sources;
    std::function<bool()> onboardingComplete;
    core::Preferences& preferences;
    core::Clock& clock;
    core::Scheduler& scheduler;
    // Waking drops a read in flight; none when the driver does not observe.
    platform::SleepAndLock* sleep = nullptr;
};

// Decides which sources are captured, reads the visible notifications every
// 2 s and on each burst of new ones, and offers what it reads to the inbox.
// One read runs at a time; refreshes asked for during it fold into one more.
// Main thread only.
class VisibleNotificationCapture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString listenerStatus READ listenerStatus NOTIFY changed)

public:
    static constexpr std::chrono::seconds kRefreshInterval{2};

    VisibleNotificationCapture(CaptureEnvironment environment, bool observing);
    ~VisibleNotificationCapture() override;

    // The shared driver, which the shell builds, reads the session bus's
    // notification calls into the shared inbox. Its neighbours that live above
    // this library are handed in by the shell before the first use; until then
    // nothing is captured.
    static VisibleNotificationCapture& shared();
    static void configureShared(std::function<bool()> onboardingComplete, NotificationSourceNames sources,
                                platform::SleepAndLock* sleep);

    // Follows the user's stored choice while onboarding is complete and the
    // notifications can be read; otherwise captures nothing.
    void synchronizeSelection();
    void refresh();
    void reset();
    // Ids no source is known by are ignored.
    void setEnabled(const QString& id, bool enabled);

    const QSet<QString>& enabled() const { return enabled_; }
    const QString& status() const { return status_; }
    const QString& listenerStatus() const { return listenerStatus_; }
    const std::optional<QDateTime>& lastCaptureAt() const { return lastCaptureAt_; }
    const std::optional<QDateTime>& lastScanAt() const { return lastScanAt_; }
    const QMap<QString, QDateTime>& sourceCaptureDates() const { return sourceCaptureDates_; }
    bool loading() const { return loading_; }
    // The chosen sources could not start because the session does not let notifications be read.
    bool readingRefused() const { return readingRefused_; }
    NotificationSurfaceObserver& surfaceObserver() { return surfaceObserver_; }

signals:
    void changed();

private:
    void startRead();
    void finishRead(int generation, const struct VisibleNotificationBatch& batch);
    void withdrawForLostTrust();
    void didWake();
    void stopTimer();
    void setStatus(const QString& status);
    void setListenerStatus(const QString& status);
    void setReadingRefused(bool refused);

    CaptureEnvironment env_;
    bool observing_;
    QThreadPool queue_;
    NotificationSurfaceObserver surfaceObserver_;
    core::TimerHandle timer_;
    int generation_ = 0;
    bool loading_ = false;
    bool needsRefresh_ = false;
    bool readingRefused_ = false;

    QSet<QString> enabled_;
    QString status_;
    QString listenerStatus_;
    std::optional<QDateTime> lastCaptureAt_;
    std::optional<QDateTime> lastScanAt_;
    QMap<QString, QDateTime> sourceCaptureDates_;
};

}  // namespace tavlo::notifications
