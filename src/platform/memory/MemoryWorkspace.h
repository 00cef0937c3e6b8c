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
        // What was asked to open: an application's desktop entry, else an address.
        QString desktopFilePath;
        QUrl url;
        QPointer<QObject> context;
        // Whether a context was given, which the answer then needs alive.
        bool watched = false;
        std::function<void(bool)> completion;
    };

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

    // Answers every pending open, oldest first; those whose context, when given, is gone are dropped.
    void answerOpens(bool opened);
    // The same for the pending opens of addresses.
    void answerUrlOpens(bool opened);

    QList<QUrl> openedUrls;
    bool openUrlSucceeds = true;
    // Set, an address's open that awaits the desktop's verdict stays pending until answerUrlOpens(), as one whose
    // opener starts and may still end with an error moments later; its start alone counts as openUrlSucceeds says.
    bool urlOpensAwaitAnswer = false;
    QList<PendingOpen> pendingUrlOpens;
    QList<PendingOpen> pendingOpens;
    QList<RunningApplication> activated;
    QList<QList<QUrl>> revealed;
    bool revealSucceeds = true;
    // How an address's open or a reveal that does not succeed ends.
    Opening failure = Opening::Failed;
    // Addresses handed to an application, with the application's desktop entry.
    QList<QPair<QUrl, QString>> urlsOpenedWith;
    // Icons the fake knows; anything else gives a null icon.
    QHash<QString, QIcon> applicationIcons;
    QHash<QString, QIcon> fileIcons;
    QMap<Symbol, QIcon> symbolIcons;
    int iconLookups = 0;
};

}  // namespace tavlo::platform
