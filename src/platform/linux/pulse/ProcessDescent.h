#pragma once

#include <QtGlobal>

namespace tavlo::platform {

// True when `processId` is `ancestorId` or one of its descendants (read from /proc).
bool processDescendsFrom(qint64 processId, qint64 ancestorId);

}  // namespace tavlo::platform
