#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

#include "core/Cancellation.h"

namespace tavlo::platform {

// How a child program's run ended.
enum class ChildEnd {
    exited,     // by itself; see ChildRun::exitCode
    stopped,    // the reader wanted no more
    expired,    // its time ran out
    cancelled,  // the cancellation fired
    failed,     // it could not be started
};

struct ChildRun {
    ChildEnd end = ChildEnd::failed;
    int exitCode = -1;  // of a child that exited; -1 when a signal ended it
};

// Where the child runs and what it finds in its environment besides this process's.
struct ChildSetting {
    QString workingFolder;    // empty: this process's
    QStringList environment;  // NAME=value entries; each replaces a variable of the same name
};

// Runs `program` (a path; no shell) with `arguments` and hands what it writes
// to its standard output to `read` as it comes; `read` returns false to have
// no more. The child is killed as soon as `read` says so, `timeout` passes or
// `cancellation` fires, and is reaped before this returns, so the wait never
// outlasts the child's usefulness. Its standard input is empty and its
// standard error discarded. Blocks the calling thread: never the main thread.
ChildRun readChildOutput(const QString& program, const QStringList& arguments, std::chrono::milliseconds timeout,
                         const core::CancellationToken& cancellation, const std::function<bool(QByteArrayView)>& read,
                         const ChildSetting& setting = {});

}  // namespace tavlo::platform
