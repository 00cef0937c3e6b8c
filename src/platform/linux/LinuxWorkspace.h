#pragma once

#include "platform/Workspace.h"

namespace tavlo::platform {

// The desktop on Linux: files and addresses opened by the application the
// desktop entries and mimeapps.list files pick, as GLib picks it; desktop
// entries started detached (never through a shell), running applications
// found and raised through the EWMH window manager, icons from the icon theme.
class LinuxWorkspace : public Workspace {
public:
    static LinuxWorkspace& shared();

    bool openUrl(const QUrl& url) override;
    void openApplication(const QString& desktopFilePath, QObject* context,
                         std::function<void(bool)> completion) override;
    void openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject* context,
                                std::function<void(bool)> completion) override;
    void activate(const RunningApplication& application) override;
    using Workspace::reveal;
    void reveal(const QList<QUrl>& files, QObject* context, std::function<void(bool)> completion) override;
    QIcon applicationIcon(const QString& desktopFilePath) override;
    QIcon fileIcon(const QString& path) override;
    QIcon symbolIcon(Symbol symbol) override;
};

}  // namespace tavlo::platform
