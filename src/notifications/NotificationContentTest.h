#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUuid>
#include <memory>
#include <optional>

#include "core/Clock.h"

namespace tavlo::platform {
class DesktopNotifier;
class NotificationCalls;
}  // namespace tavlo::platform

namespace tavlo::notifications {

class LocalNotificationInbox;

struct ContentTestEnvironment {
    // Watched and scanned for the test's own notification.
    platform::NotificationCalls& calls;
    platform::DesktopNotifier& notifier;
    LocalNotificationInbox& inbox;
    core::Clock& clock;
    core::Scheduler& scheduler;
};

// Proves that notification text can be captured here: posts one notification
// of the application's own with a body unique to the run, looks for that body
// on every change of the notification calls and once a second, and on success
// places a synthetic test entry in the inbox. Main thread only.
class NotificationContentTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    static constexpr int kMaxScans = 15;
    static constexpr std::chrono::seconds kScanInterval{1};
    static inline const QString testSource = QStringLiteral("zibo-test");
    static inline const QString testAccount = QStringLiteral("local-test");

    explicit NotificationContentTest(ContentTestEnvironment environment);
    ~NotificationContentTest() override;

    static NotificationContentTest& shared();

    bool running() const { return runID_.has_value(); }
    const QString& status() const { return status_; }

    // Starts a run unless one is running; every outcome shows in `status`.
    void run();
    // Abandons the current run at once; it cleans up at its next step.
    void cancel();

signals:
    void changed();

private:
    struct Run;

    bool current(const Run& run) const;
    void finish(const Run& run);
    void cleanUp(Run& run);
    template <typename Done>
    void scan(const std::shared_ptr<Run>& run, Done done);
    void scheduleScan(const std::shared_ptr<Run>& run);
    void scanned(const std::shared_ptr<Run>& run, bool found, const QString& diagnostic);
    void eventRead(const std::shared_ptr<Run>& run);
    void succeed(const std::shared_ptr<Run>& run);
    void setStatus(const QString& status);

    ContentTestEnvironment env_;
    std::optional<QUuid> runID_;
    QString status_;
    // The scans: the periodic one and one event read may run at once.
    QThreadPool scans_;
};

}  // namespace tavlo::notifications
