#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace tavlo::core {
class Clock;
class Preferences;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::vude {

class DoNotDisturb;
class FocusCompanion;
class SystemVude;

struct FocusEnvironment {
    core::Preferences& preferences;
    core::Clock& clock;
    core::Scheduler& scheduler;
    FocusCompanion& companion;
    DoNotDisturb& doNotDisturb;
    SystemVude& systemVude;
};

// A focus session: a countdown of 1 to 240 minutes with a goal, the effects the
// user switched on while it runs, and the focused time of each day. It has no
// timer of its own: the island's half-second update ticks it. A running session
// is measured on the clock that counts on while the machine sleeps, so setting
// the wall clock neither ends nor stretches it, and neither does a suspend. It survives a restart through
// "ziboFocusEnd" (seconds since 1970), "ziboFocusTotal", "ziboFocusGoal" and what it did to the desktop's Do Not
// Disturb; a restored session never has more left than its length. Main thread.
class ZiboFocus : public QObject {
    Q_OBJECT

public:
    struct Result {
        int minutes = 0;
        QString goal;
        int held = 0;
        bool operator==(const Result&) const = default;
    };

    static constexpr int presets[] = {15, 25, 45, 60};

    // Defined by the shell, which knows the companion and the spotlight.
    static ZiboFocus& shared();
    // Resumes a stored session whose end is still ahead, its effects applied on the next turn. A stored session that
    // ended meanwhile gives the desktop back the Do Not Disturb it had before that session turned it on.
    explicit ZiboFocus(FocusEnvironment environment, QObject* parent = nullptr);

    // Notices are held quietly; the notification sound stays silent while set.
    static bool quiet() { return quiet_; }

    void start(int minutes, const QString& goal);
    void finish(bool completed);
    // Ends a session whose time has run.
    void tick();

    // When the session ends by the wall clock as it reads now.
    std::optional<QDateTime> endsAt() const;
    bool isActive() const { return end_.has_value(); }
    // Whole seconds left, rounded up.
    int remaining() const;
    int totalSeconds() const { return totalSeconds_; }
    QString goal() const { return goal_; }
    std::optional<Result> result() const { return result_; }
    int heldNotifications() const { return heldNotifications_; }

    bool holdsNotifications() const;
    void holdNotification();
    void dismissResult();
    int todayMinutes() const;

signals:
    // The end, the length or the goal changed.
    void sessionChanged();
    void resultChanged();
    void heldNotificationsChanged();
    // A session began but its record could not be saved: it runs, yet a restart would not resume it.
    void notRecorded();

private:
    void restore();
    // `doNotDisturbWasOn`: what the session's record kept, for a session resumed after a restart.
    void applyEffects(std::optional<bool> doNotDisturbWasOn);
    void addToToday(qint64 seconds);
    // A put back still waiting for the desktop keeps what it puts back.
    void removeSessionKeys();
    void putBackApplied();
    void setResult(std::optional<Result> result);
    std::chrono::milliseconds left() const;

    FocusEnvironment env_;
    // The end on the clock's sinceBoot().
    std::optional<std::chrono::milliseconds> end_;
    int totalSeconds_ = 0;
    QString goal_;
    std::optional<Result> result_;
    int heldNotifications_ = 0;
    bool hidVude_ = false;
    // What the end undoes, whatever the switch says by then.
    bool appliedDoNotDisturb_ = false;
    // The Do Not Disturb of a session that ended while the program was away is being put back.
    bool puttingBack_ = false;

    static inline bool quiet_ = false;
};

}  // namespace tavlo::vude
