#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>

#include "capabilities/CapabilityNotice.h"
#include "core/Clock.h"
#include "notifications/MokuNotificationRow.h"
#include "notifications/MokuSoundPolicy.h"

namespace tavlo::notifications {

class LocalNotificationInbox;
class NotificationHub;

// What the monitor gathers its rows from and where it sends them.
struct MonitorEnvironment {
    LocalNotificationInbox& inbox;
    NotificationHub& hub;
    // The live capability notices.
    std::function<QList<capabilities::CapabilityNotice>()> notices;
    // The finished task timer's row, if any, at the given time.
    std::function<QList<MokuNotificationRow>(const QDateTime& now)> taskTimerRows;
    // The unread morning summary's row, if any.
    std::function<QList<MokuNotificationRow>()> morningSummaryRows;
    std::function<bool()> soundEnabled;
    std::function<void()> playSound;
    core::Clock& clock;
    core::Scheduler& scheduler;
};

// Every half second: lets capture follow the chosen sources, builds the
// notification rows, has the hub journal the rows that are new, and rings
// when something new arrived. Each captured notification goes to the hub's
// journal as the inbox accepts it. Main thread only.
class MokuNotificationMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{500};
    static inline const QString morningSummaryId = QStringLiteral("morning-summary");

    // Starts the timer; the first pass comes half a second later.
    explicit MokuNotificationMonitor(MonitorEnvironment environment);
    ~MokuNotificationMonitor() override;

    // One pass; the timer calls it.
    void refresh();
    // The rows of the last pass.
    const QList<MokuNotificationRow>& rows() const { return rows_; }

private:
    MonitorEnvironment env_;
    MokuSoundPolicy soundPolicy_;
    core::TimerHandle timer_;
    bool refreshing_ = false;
    QList<MokuNotificationRow> rows_;
};

}  // namespace tavlo::notifications
