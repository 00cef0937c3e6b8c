#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>

#include "agenda/MokuAgendaWriter.h"
#include "agenda/MokuCreation.h"
#include "agenda/MokuSchedule.h"

namespace tavlo::core {
class Clock;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::agenda {

struct AgendaShell;

// Holds at most one reviewable draft of an event or a reminder, loads where it
// may be saved, asks for access, and writes it only when the user confirms by
// the card's button or by a confirmation word. Main thread only.
class MokuAgendaCreation : public QObject {
    Q_OBJECT

public:
    struct Environment {
        core::Clock& clock;
        core::Scheduler& scheduler;
        // Signed in with first-run setup finished.
        std::function<bool()> canSave;
        // After a save: switch the matching agenda capability on.
        std::function<void(MokuCreationKind)> didSave;
        // For the reply's date and time.
        QLocale locale;
        QTimeZone zone;
    };

    MokuAgendaCreation(Environment environment, std::unique_ptr<MokuAgendaWriter> writer, QObject* parent = nullptr);

    // The shell hands in whether saving may go ahead before the first use.
    static void setSharedCanSave(std::function<bool()> canSave);
    static MokuAgendaCreation& shared();

    const std::optional<MokuCreationDraft>& draft() const { return draft_; }
    const QList<MokuWritableCalendar>& calendars() const { return calendars_; }
    bool allowed() const { return allowed_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }

    // Opens a draft from a valid schedule while none is open and nothing runs.
    bool begin(MokuCreationKind kind, const MokuSchedule& schedule);
    // Reloads the access state and the writable calendars of the open draft.
    void refresh();
    void reset();
    void requestPermission();
    // Opens the desktop's privacy settings of the open draft's kind; when none could start, the shell's note
    // becomes the error.
    void openPrivacySettings(const AgendaShell& shell);
    void save(std::function<void(QString reply)> completion);
    // Takes the whole text as a confirmation or a cancellation of the open draft;
    // false when it is neither and the caller should treat it as a request.
    bool handleConfirmation(const QString& text, std::function<void(QString reply)> completion);
    // The card's edits of the open draft; nothing without one.
    void edit(const std::function<void(MokuCreationDraft&)>& change);

signals:
    void changed();

private:
    void chooseCalendar();
    void fail(const QString& message, const std::function<void(QString)>& completion);
    template <typename T>
    void update(T& field, const T& value);

    Environment environment_;
    std::unique_ptr<MokuAgendaWriter> writer_;
    std::optional<MokuCreationDraft> draft_;
    QList<MokuWritableCalendar> calendars_;
    bool allowed_ = false;
    bool busy_ = false;
    std::optional<QString> error_;
    quint64 generation_ = 0;
    // Only the newest calendar list may land.
    quint64 loading_ = 0;
};

// Turkish lower case, then whitespace and punctuation trimmed from both ends.
QString normalizedConfirmation(const QString& text);

}  // namespace tavlo::agenda
