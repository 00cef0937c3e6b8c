#pragma once

#include "agenda/CalendarThread.h"
#include "agenda/MokuAgendaWriter.h"

namespace tavlo::core {
class Clock;
}

namespace tavlo::agenda {

// Writes events and reminders into a calendar store on a worker thread of its
// own. Writing is allowed while the store answers; there is no permission
// prompt, so asking only checks the store again.
class StoreAgendaWriter : public MokuAgendaWriter {
    Q_OBJECT

public:
    StoreAgendaWriter(core::Clock& clock, CalendarThread::Factory factory, QObject* parent = nullptr);

    // False until a check has answered; while false, each call starts one more check.
    bool allowed(MokuCreationKind kind) override;
    void request(MokuCreationKind kind, std::function<void(bool granted)> completion) override;
    void calendars(MokuCreationKind kind, std::function<void(QList<MokuWritableCalendar>)> completion) override;
    // Refuses a draft that does not validate, a store that is not allowed, and a
    // calendar that is gone, read-only or of the other kind.
    void save(const MokuCreationDraft& draft, std::function<void(std::optional<QString> failure)> completion) override;

private:
    core::Clock& clock_;
    CalendarThread thread_;
    StoreReachability reachability_;
};

}  // namespace tavlo::agenda
