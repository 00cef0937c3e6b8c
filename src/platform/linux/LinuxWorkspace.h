#pragma once

#include "platform/Workspace.h"

namespace tavlo::platform {

// The desktop on Linux: xdg-open for files and addresses, desktop entries
// started detached (never through a shell), running applications found and
// raised through the EWMH window manager, icons from the icon theme.
class LinuxWorkspace : public Workspace {
public:
    static LinuxWorkspace& shared();

    bool openUrl(const QUrl& url) override;
    void openApplication(const QString& desktopFilePath, QObject* context,
                         std::function<void(bool)> completion) override;
    void openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject* context,
                                std::function<void(bool)> completion) override;
    void activate(const RunningApplication& application) override;
    void reveal(const QList<QUrl>& files) override;
    QIcon applicationIcon(const QString& desktopFilePath) override;
    QIcon fileIcon(const QString& path) override;
    QIcon symbolIcon(Symbol symbol) override;
};

}  // namespace tavlo::platform
