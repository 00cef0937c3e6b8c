#pragma once

#include <QObject>

#include <memory>

#include "core/Clock.h"
#include "platform/Workspace.h"
#include "platform/linux/JudgedStart.h"
#include "platform/linux/KeptAssociations.h"

namespace tavlo::platform {

// The desktop on Linux: files and addresses opened by the application the
// desktop entries and mimeapps.list files pick, as GLib picks it; desktop
// entries started detached (never through a shell), running applications
// found and raised through the EWMH window manager, icons from the icon theme.
class LinuxWorkspace : public Workspace {
public:
    // A started program that ends with an error within `patience` counts as not started.
    explicit LinuxWorkspace(core::Scheduler& scheduler, std::chrono::milliseconds patience = kStartPatience);
    static LinuxWorkspace& shared();

    void open(const QUrl& url, QObject* context, std::function<void(Opening)> completion) override;
    void openApplication(const QString& desktopFilePath, QObject* context,
                         std::function<void(bool)> completion) override;
    void openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject* context,
                                std::function<void(bool)> completion) override;
    void activate(const RunningApplication& application) override;
    void showFiles(const QList<QUrl>& files, QObject* context, std::function<void(Opening)> completion) override;
    QIcon applicationIcon(const QString& desktopFilePath) override;
    QIcon fileIcon(const QString& path) override;
    QIcon symbolIcon(Symbol symbol) override;

private:
    // Starts the first of the address's openers that starts; `told` hears later whether one took it.
    bool startFirstOf(const QUrl& url, QList<ApplicationFile> handlers, const QStringList& languages,
                      const std::function<void(bool)>& told);

    core::Scheduler& scheduler_;
    std::chrono::milliseconds patience_;
    // Shared with the workers that read it, which may outlive the workspace.
    std::shared_ptr<KeptAssociations> associations_ = std::make_shared<KeptAssociations>();
    // What a started program's verdict comes back to; gone with the workspace.
    QObject lifetime_;
};

}  // namespace tavlo::platform
