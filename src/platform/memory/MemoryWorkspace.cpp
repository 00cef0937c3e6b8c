#include "platform/memory/MemoryWorkspace.h"

namespace tavlo::platform {

bool MemoryWorkspace::openUrl(const QUrl& url) {
    openedUrls.append(url);
    return openUrlSucceeds;
}

void MemoryWorkspace::openUrl(const QUrl& url, QObject*, std::function<void(bool)> completion) {
    completion(openUrl(url));
}

void MemoryWorkspace::openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject*,
                                             std::function<void(bool)> completion) {
    urlsOpenedWith.append({url, desktopFilePath});
    completion(openUrlSucceeds);
}

void MemoryWorkspace::reveal(const QList<QUrl>& files, QObject*, std::function<void(bool)> completion) {
    revealed.append(files);
    if (completion) completion(revealSucceeds);
}

void MemoryWorkspace::openApplication(const QString& desktopFilePath, QObject* context,
                                      std::function<void(bool)> completion) {
    pendingOpens.append({desktopFilePath, context, std::move(completion)});
}

void MemoryWorkspace::activate(const RunningApplication& application) {
    activated.append(application);
}

QIcon MemoryWorkspace::applicationIcon(const QString& desktopFilePath) {
    ++iconLookups;
    return applicationIcons.value(desktopFilePath);
}

QIcon MemoryWorkspace::fileIcon(const QString& path) {
    ++iconLookups;
    return fileIcons.value(path);
}

QIcon MemoryWorkspace::symbolIcon(Symbol symbol) {
    ++iconLookups;
    return symbolIcons.value(symbol);
}

void MemoryWorkspace::answerOpens(bool opened) {
    const QList<PendingOpen> answering = std::exchange(pendingOpens, {});
    for (const PendingOpen& open : answering) {
        if (open.context) open.completion(opened);
    }
}

}  // namespace tavlo::platform
