#include <QtGlobal>

#include "capabilities/AgendaSource.h"

namespace tavlo::capabilities {
namespace {

AgendaSource* calendarSource = nullptr;
AgendaSource* remindersSource = nullptr;

AgendaSource& installed(AgendaSource* source) {
    if (!source) qFatal("The calendar and reminders are used before the shell installed them");
    return *source;
}

}  // namespace

void installSharedAgendas(AgendaSource& calendar, AgendaSource& reminders) {
    calendarSource = &calendar;
    remindersSource = &reminders;
}

AgendaSource& sharedCalendar() {
    return installed(calendarSource);
}

AgendaSource& sharedReminders() {
    return installed(remindersSource);
}

}  // namespace tavlo::capabilities
