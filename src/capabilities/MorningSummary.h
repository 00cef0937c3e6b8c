#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "core/Clock.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::platform {
class SleepAndLock;
}

namespace tavlo::capabilities {

class AgendaSource;
class AppNotificationNotices;

// The notification row that stands while the summary is unread.
struct MorningSummaryRow {
    QString id;
    QString title;
    QString detail;
    int count = 1;
    // The summary's text: a new text is a new notification.
    QString signature;
    int priority = 0;
};

// Once a day, at the time the user picks, writes a short plan of the day from
// the calendar, the reminders and optionally the followed applications'
// notifications, and delivers it into the chat. Main thread only.
class MorningSummary : public QObject {
    Q_OBJECT
public:
    // Hands a finished summary and its per-day id to the conversation hub.
    using Publisher = std::function<void(const QString& text, const QString& id)>;

    struct Sources {
        AgendaSource& calendar;
        AgendaSource& reminders;
        AppNotificationNotices& appNotifications;
    };

    MorningSummary(core::Preferences& preferences, std::function<bool()> onboardingComplete, Sources sources,
                   Publisher publish, core::Clock& clock, core::Scheduler& scheduler,
                   QTimeZone zone = QTimeZone::systemTimeZone(), QLocale locale = QLocale::system(),
                   QObject* parent = nullptr);

    // Over the shared preferences, the onboarding gate and the placeholder
    // agendas, publishing through voiceHub().
    static MorningSummary& shared();
    // The conversation hub the shared summary publishes through; the shell sets it.
    static Publisher& voiceHub();

    const QString& text() const { return text_; }
    bool unread() const { return unread_; }
    bool preparing() const { return preparing_; }

    // Switched on and due at `now` (see MorningSchedule::due).
    bool isDue(const QDateTime& now) const;
    // Runs once: holds back the wake greeting while the summary is due and
    // checks now, then each time it falls due (every 5 s while the agendas
    // load), after a preference changes and when the machine wakes (`sleep`).
    void start(platform::SleepAndLock* sleep = nullptr);
    // One check and, once the agendas are ready (or 20 s after they were asked), one composition.
    void tick(const QDateTime& now);
    std::optional<MorningSummaryRow> row() const;
    void markRead();
    // After sign-out: the row goes; a summary delivered today is not delivered again.
    void reset();

signals:
    void textChanged();
    void unreadChanged(bool unread);

private:
    QString compose(const QDateTime& now) const;
    QStringList agendaLines(const AgendaSource& source, const QDateTime& now) const;
    QStringList notificationLines() const;
    void setUnread(bool unread);
    void check();
    void scheduleNextCheck();

    core::Preferences& preferences_;
    std::function<bool()> onboardingComplete_;
    Sources sources_;
    Publisher publish_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    QTimeZone zone_;
    QLocale locale_;
    QString text_;
    bool unread_ = false;
    bool preparing_ = false;
    std::optional<QDateTime> startedAt_;
    bool started_ = false;
    core::TimerHandle timer_;
};

}  // namespace tavlo::capabilities
