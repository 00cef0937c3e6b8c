#include "platform/linux/QtProcessLauncher.h"

#include <QProcess>

#include "core/Logging.h"

namespace tavlo::platform {

bool QtProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
    if (QProcess::startDetached(program, arguments)) return true;
    qCWarning(lcPlatform) << "Could not start" << program << arguments;
    return false;
}

}  // namespace tavlo::platform
