#pragma once

#include <QHash>
#include <QMap>
#include <QPointer>

#include "platform/Workspace.h"

namespace tavlo::platform {

// Records every request; application opens stay pending until the test
// answers them, so a test decides when and how the desktop reports.
class MemoryWorkspace : public Workspace {
public:
    struct PendingOpen {
        QString desktopFilePath;
        QPointer<QObject> context;
        std::function<void(bool)> completion;
    };

    bool openUrl(const QUrl& url) override;
    void openUrl(const QUrl& url, QObject* context, std::function<void(bool)> completion) override;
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

    // Answers every pending open, oldest first; those whose context is gone are dropped.
    void answerOpens(bool opened);

    QList<QUrl> openedUrls;
    bool openUrlSucceeds = true;
    QList<PendingOpen> pendingOpens;
    QList<RunningApplication> activated;
    QList<QList<QUrl>> revealed;
    bool revealSucceeds = true;
    // Addresses handed to an application, with the application's desktop entry.
    QList<QPair<QUrl, QString>> urlsOpenedWith;
    // Icons the fake knows; anything else gives a null icon.
    QHash<QString, QIcon> applicationIcons;
    QHash<QString, QIcon> fileIcons;
    QMap<Symbol, QIcon> symbolIcons;
    int iconLookups = 0;
};

}  // namespace tavlo::platform
