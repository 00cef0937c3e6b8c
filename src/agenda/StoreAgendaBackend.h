#pragma once

#include "agenda/AgendaBackend.h"
#include "agenda/CalendarThread.h"

namespace tavlo::core {
class Clock;
}

namespace tavlo::agenda {

// The agenda of one kind over a calendar store on a worker thread of its own:
// the calendar kind reads events, the reminders kind tasks. Access is allowed
// while the store answers and restricted while it does not; there is no
// permission prompt to show, so asking for access only checks the store again.
class StoreAgendaBackend : public AgendaBackend {
    Q_OBJECT

public:
    StoreAgendaBackend(capabilities::CapabilityKind kind, core::Clock& clock, CalendarThread::Factory factory,
                       QObject* parent = nullptr);

    // Until the first check answers, access is notRequested; while it is not
    // allowed, each read starts one more check in the background.
    capabilities::CapabilityAccess access() override;
    void request(RequestCompletion completion) override;
    void fetch(const QDateTime& now, FetchCompletion completion) override;
    void completeReminder(const QString& id, CompleteCompletion completion) override;

private:
    capabilities::CapabilityAccess knownAccess() const;

    capabilities::CapabilityKind kind_;
    core::Clock& clock_;
    CalendarThread thread_;
    StoreReachability reachability_;
};

}  // namespace tavlo::agenda
