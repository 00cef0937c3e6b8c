#include "launcher/ApplicationOpener.h"

#include <QCoreApplication>

namespace tavlo::launcher {

void ApplicationOpener::open(const QUrl& application, QObject* context, std::function<void(bool)> completion) {
    m_workspace.openApplication(application.toLocalFile(), context, std::move(completion));
}

void ApplicationOpener::restore(const platform::RunningApplication& application) {
    if (application.desktopFilePath) {
        open(QUrl::fromLocalFile(*application.desktopFilePath), QCoreApplication::instance());
    } else {
        m_workspace.activate(application);
    }
}

}  // namespace tavlo::launcher
