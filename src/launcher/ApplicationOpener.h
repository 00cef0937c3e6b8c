#pragma once

#include <QUrl>

#include <functional>

#include "platform/Workspace.h"

class QObject;

namespace tavlo::launcher {

// Opens applications through the desktop and brings them to the front; an
// application that already runs is raised, never started a second time.
class ApplicationOpener {
public:
    explicit ApplicationOpener(platform::Workspace& workspace) : m_workspace(workspace) {}
    // Over the desktop this process runs on.
    static ApplicationOpener& shared();

    // `application` is the file URL of a desktop entry. The completion runs
    // once, on the main thread, with whether the application was opened;
    // never when `context` is destroyed first.
    void open(
        const QUrl& application, QObject* context, std::function<void(bool)> completion = [](bool) {});
    // Shows a running application's windows again and brings it forward.
    void restore(const platform::RunningApplication& application);

private:
    platform::Workspace& m_workspace;
};

}  // namespace tavlo::launcher
