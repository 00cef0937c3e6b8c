#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace tavlo::platform {

// True when `processId` is `ancestorId` or one of its descendants (read from /proc).
bool processDescendsFrom(qint64 processId, qint64 ancestorId);

// True when `processId` or one of its ancestors is one `chosen` accepts.
bool processDescendsFrom(qint64 processId, const std::function<bool(qint64)>& chosen);

// The program file a running process executes; empty once it has ended (a
// zombie has none) or when it cannot be read.
QString processExecutable(qint64 processId);

}  // namespace tavlo::platform
