#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>

#include "agenda/AgendaBackend.h"
#include "agenda/AgendaEntry.h"
#include "capabilities/AgendaSource.h"
#include "capabilities/CapabilityKind.h"
#include "core/Clock.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::platform {
class SleepAndLock;
}

namespace tavlo::agenda {

// What the agenda needs of the shell: the desktop settings opener and the
// desktop's calendar and task applications.
struct AgendaShell {
    // Opens a settings deep link ("x-apple.systempreferences:…"); empty when something started, else a note that
    // says none could and what to do instead.
    std::function<QString(const QString& address)> openSettings;
    // Opens the calendar application (calendar) or the task application (reminders). `failed` is called once with a
    // note for the user when none is installed or none that started stayed open, unless `context` is gone by then.
    std::function<void(capabilities::CapabilityKind kind, QObject* context, std::function<void(QString note)> failed)>
        openApplication;
};

// A calendar question over some days: the start of each day, and the reply for
// the entries read for all of them.
struct AgendaQuestion {
    QList<QDateTime> dates;
    std::function<QString(const QList<AgendaEntry>&)> answer;
};

// The calendar or the reminders capability: the user's switch, the permission
// state, and today's entries, kept fresh by a minute timer, the store's changes,
// the application coming forward, the day changing and waking from sleep.
// Only the newest read may publish. Main thread only.
class AgendaCapability : public QObject, public capabilities::AgendaSource {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool requesting READ requesting NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool available READ available NOTIFY stateChanged)

public:
    struct Environment {
        core::Preferences& preferences;
        core::Clock& clock;
        core::Scheduler& scheduler;
        AgendaShell shell;
        // Wakes refresh the list; may be null.
        platform::SleepAndLock* sleep = nullptr;
        // Where "today" is, asked again at every read.
        std::function<QTimeZone()> zone = [] { return QTimeZone::systemTimeZone(); };
    };

    // Without observing, the capability reads only when asked.
    AgendaCapability(capabilities::CapabilityKind kind, Environment environment, std::unique_ptr<AgendaBackend> backend,
                     bool observing, QObject* parent = nullptr);
    ~AgendaCapability() override;

    // The shared instances read the calendar store of the desktop; the shell
    // hands in its part first.
    static void setSharedShell(AgendaShell shell, platform::SleepAndLock* sleep);
    static AgendaCapability& calendar();
    static AgendaCapability& reminders();

    capabilities::CapabilityKind kind() const { return kind_; }
    bool enabled() const { return enabled_; }
    capabilities::CapabilityAccess access() const { return access_; }
    // Today's entries, filtered and ordered.
    const QList<AgendaEntry>& items() const { return items_; }
    bool loading() const { return loading_; }
    bool requesting() const { return requesting_; }
    bool loaded() const { return loaded_; }
    const std::optional<QString>& error() const { return error_; }
    // Why the last opening of the calendar or task application failed; cleared when it is asked again.
    const std::optional<QString>& openingError() const { return openingError_; }
    // The moment of the last refresh; relative texts are computed against it.
    const QDateTime& now() const { return now_; }
    // Reminders whose completion is being saved.
    const QSet<QString>& completingIDs() const { return completingIDs_; }
    // The failure of the last completion of a reminder, by its id.
    const QHash<QString, QString>& completionMessages() const { return completionMessages_; }
    bool available() const;

    void setEnabled(bool on);
    void refresh(const QDateTime& date) override;
    // What the notices, the morning summary and the calendar questions read.
    capabilities::AgendaState state() const override;
    // Switches on: at once when access is allowed, through the settings when it
    // is denied or restricted, else after asking for access.
    void enableWithPermission();
    void completeReminder(const AgendaEntry& entry);
    // Opens the desktop's calendar or task application; openingError() tells when none opened.
    void openAppleApp();
    // `completion` runs once, on the main thread, with the reply.
    void answerCalendar(const AgendaQuestion& question, std::function<void(QString)> completion);

    // Opens the desktop's privacy settings of the kind; the shell's note when none could start.
    static QString openPrivacy(capabilities::CapabilityKind kind, const AgendaShell& shell);

signals:
    void stateChanged();

private:
    void observe();
    void scheduleDayChange();
    void refreshNow();
    // The state of a capability that is not available: no list, nothing read or reading.
    void clearItems();
    void store(bool on);
    void answerDay(std::shared_ptr<AgendaQuestion> question, int index, std::shared_ptr<QList<AgendaEntry>> collected,
                   std::function<void(QString)> completion);
    bool canRead();
    template <typename T>
    void update(T& field, const T& value);

    capabilities::CapabilityKind kind_;
    Environment environment_;
    std::unique_ptr<AgendaBackend> backend_;
    bool enabled_ = false;
    capabilities::CapabilityAccess access_ = capabilities::CapabilityAccess::notRequested;
    QList<AgendaEntry> items_;
    bool loading_ = false;
    bool requesting_ = false;
    bool loaded_ = false;
    std::optional<QString> error_;
    std::optional<QString> openingError_;
    QDateTime now_;
    QSet<QString> completingIDs_;
    QHash<QString, QString> completionMessages_;
    quint64 generation_ = 0;
    core::TimerHandle timer_;
    core::TimerHandle dayChange_;
    // The zone whose midnight dayChange_ waits for.
    QByteArray dayChangeZone_;
};

}  // namespace tavlo::agenda
