#pragma once

#include <QStringList>

#include <functional>

#include "agenda/AgendaCapability.h"
#include "capabilities/CapabilityKind.h"
#include "server/AccountNeighbours.h"

namespace tavlo::platform {
class ApplicationFolders;
class Workspace;
}  // namespace tavlo::platform

namespace tavlo::app {

// The desktop entries of the calendar (calendar) or task (reminders)
// applications that share Evolution Data Server's store, most common first.
QStringList agendaApplicationIds(capabilities::CapabilityKind kind);

// Opens the first of those applications that is installed, the next one where one cannot start or ends with an
// error moments after its start. `failed` hears, once, a note for the user when none is installed (at once) or none
// stayed open, unless `context` is gone by then.
void openAgendaApplication(capabilities::CapabilityKind kind, const platform::ApplicationFolders& folders,
                           platform::Workspace& workspace, QObject* context, std::function<void(QString)> failed);

// The agenda capabilities as the account sees them.
class AgendaNeighbour : public server::AgendaService {
public:
    bool calendarAvailable() const override;
    bool remindersAvailable() const override;
};

// The agenda's part of the shell: the settings opener and the calendar applications.
agenda::AgendaShell agendaShell();

// Hands the agenda its part of the shell (the settings opener, the calendar
// applications, whether a draft may be saved) before anything uses it. The
// calendar itself opens later, with the ready experience's monitors.
void installAgendaShell();

}  // namespace tavlo::app
