#pragma once

#include <memory>

#include "agenda/CalendarStore.h"

namespace tavlo::agenda {

// The calendars and task lists of Evolution Data Server, from the module
// tavlo-calendar-eds, which is loaded here the first time (on the calendar's
// worker thread). Without the module the store answers as an unreachable
// calendar service, and the reason is logged.
std::unique_ptr<CalendarStore> makeEdsCalendarStore();

}  // namespace tavlo::agenda
