#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#include "core/Clock.h"

class QObject;

namespace tavlo::platform {

// How long a program started to open something may still end with an error and count as not started: a handler
// whose own program is missing ("emacs: not found") ends within moments.
inline constexpr std::chrono::seconds kStartPatience{3};

// Starts the program, in a session of its own so that it lives on when tavlo ends; false when it cannot be started.
// Once started, the start is judged on the main thread: `verdict(false)` when it ends with an error (a status other
// than 0, a signal) within `patience`; `verdict(true)` as soon as it ends well within it (it handed over to a running
// copy), or when it still runs once `patience` is over. Nothing waits: its end is learned from the kernel (pidfd) and
// collected whenever it comes, so it never lingers as a zombie. The verdict is dropped once `context` is destroyed.
bool startJudged(const QStringList& command, const QString& workingDirectory, core::Scheduler& scheduler,
                 std::chrono::milliseconds patience, QObject* context, std::function<void(bool)> verdict);

}  // namespace tavlo::platform
