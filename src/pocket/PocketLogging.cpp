#include "pocket/PocketLogging.h"

Q_LOGGING_CATEGORY(lcPocket, "com.domren.tavlo.pocket")
