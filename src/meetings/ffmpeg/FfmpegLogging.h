#pragma once

#include <QLoggingCategory>

// The module's own category: it may use nothing of the program's code.
Q_DECLARE_LOGGING_CATEGORY(lcMediaCodecs)
