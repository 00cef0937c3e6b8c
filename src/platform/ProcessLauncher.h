#pragma once

#include <QString>
#include <QStringList>

namespace tavlo::platform {

// Starts other programs, detached from tavlo. Arguments are passed as a list,
// never through a shell.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // False when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

}  // namespace tavlo::platform
