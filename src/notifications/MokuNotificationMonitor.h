#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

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
    // Calls `changed` on every announcement that what the rows are built from,
    // the chosen sources or the sound's switch may have changed, for as long
    // as `receiver` lives. The inbox's own announcements need no following.
    std::function<void(QObject* receiver, std::function<void()> changed)> followChanges;
    // The next instant after `now` at which the rows may change by the passing
    // of time alone (an agenda entry coming due, an event running out, the
    // task timer ending); nothing when none lies ahead.
    std::function<std::optional<QDateTime>(const QDateTime& now)> nextTimedChange;
};

// On every announced change, and at the instants when time alone changes the
// rows: lets capture follow the chosen sources, builds the notification rows,
// has the hub journal the rows that are new, and rings when something new
// arrived. Changes announced together fold into one pass; between them the
// monitor wakes for nothing. Each captured notification goes to the hub's
// journal as the inbox accepts it. Main thread only.
class MokuNotificationMonitor : public QObject {
    Q_OBJECT
public:
    // How long after its creation the first pass comes, which takes in
    // whatever changed before.
    static constexpr std::chrono::milliseconds kFirstPass{500};
    static inline const QString morningSummaryId = QStringLiteral("morning-summary");

    // The first pass comes half a second later.
    explicit MokuNotificationMonitor(MonitorEnvironment environment);
    ~MokuNotificationMonitor() override;

    // One pass; announcements and the passing of time call it.
    void refresh();
    // The rows of the last pass.
    const QList<MokuNotificationRow>& rows() const { return rows_; }

private:
    // One pass on the next turn, for however many announcements come before it.
    void refreshSoon();
    void scheduleTimedChange();

    MonitorEnvironment env_;
    MokuSoundPolicy soundPolicy_;
    core::TimerHandle firstPass_;
    core::TimerHandle timedChange_;
    bool passQueued_ = false;
    bool refreshing_ = false;
    QList<MokuNotificationRow> rows_;
};

}  // namespace tavlo::notifications
