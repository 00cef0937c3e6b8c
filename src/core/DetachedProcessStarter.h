#pragma once

#include <QString>
#include <QStringList>

namespace tavlo::core {

// Starts another program detached from tavlo, its arguments passed as a list
// and never through a shell. The one interface for starting programs: core's
// language relaunch uses it, and the platform layer implements it
// (platform::ProcessLauncher).
class DetachedProcessStarter {
public:
    virtual ~DetachedProcessStarter() = default;
    // False when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

}  // namespace tavlo::core
