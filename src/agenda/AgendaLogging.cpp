#include "agenda/AgendaLogging.h"

Q_LOGGING_CATEGORY(lcAgenda, "com.domren.tavlo.agenda")
