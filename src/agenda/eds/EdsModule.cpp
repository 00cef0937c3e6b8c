// The entry point of the module tavlo-calendar-eds, which the program loads
// when the calendar is first opened (agenda/EdsCalendarModule.h).
#include <QtGlobal>

#include "agenda/eds/EdsCalendarStore.h"

extern "C" Q_DECL_EXPORT tavlo::agenda::CalendarStore* tavlo_make_calendar_store() {
    return new tavlo::agenda::EdsCalendarStore();
}
