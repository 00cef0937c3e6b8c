#include "platform/memory/MemoryWorkspace.h"

namespace tavlo::platform {
namespace {

void answer(QList<MemoryWorkspace::PendingOpen>& pending, bool opened) {
    const QList<MemoryWorkspace::PendingOpen> answering = std::exchange(pending, {});
    for (const MemoryWorkspace::PendingOpen& open : answering) {
        if (!open.watched || open.context) open.completion(opened);
    }
}

}  // namespace

void MemoryWorkspace::open(const QUrl& url, QObject* context, std::function<void(Opening)> completion) {
    openedUrls.append(url);
    const auto told = [completion = std::move(completion), failed = failure](bool took) {
        if (completion) completion(took ? Opening::Opened : failed);
    };
    if (!openUrlSucceeds || !urlOpensAwaitAnswer) {
        told(openUrlSucceeds);
        return;
    }
    pendingUrlOpens.append({{}, url, context, context != nullptr, told});
}

void MemoryWorkspace::openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject*,
                                             std::function<void(bool)> completion) {
    urlsOpenedWith.append({url, desktopFilePath});
    completion(openUrlSucceeds);
}

void MemoryWorkspace::showFiles(const QList<QUrl>& files, QObject*, std::function<void(Opening)> completion) {
    revealed.append(files);
    if (completion) completion(revealSucceeds ? Opening::Opened : failure);
}

void MemoryWorkspace::openApplication(const QString& desktopFilePath, QObject* context,
                                      std::function<void(bool)> completion) {
    pendingOpens.append({desktopFilePath, {}, context, context != nullptr, std::move(completion)});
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
    answer(pendingOpens, opened);
}

void MemoryWorkspace::answerUrlOpens(bool opened) {
    answer(pendingUrlOpens, opened);
}

}  // namespace tavlo::platform
