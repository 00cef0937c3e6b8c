#include "vude/DrawerFolderWatch.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/ProcessTime.h"
#include "pocket/PocketStore.h"

namespace tavlo::vude {

DrawerFolderWatch& DrawerFolderWatch::shared() {
    static auto* watch = new DrawerFolderWatch(pocket::PocketStore::shared(), core::processClock(),
                                               core::processScheduler(), QCoreApplication::instance());
    return *watch;
}

DrawerFolderWatch::DrawerFolderWatch(pocket::PocketStore& drawers, core::Clock& clock, core::Scheduler& scheduler,
                                     QObject* parent)
    : QObject(parent), drawers_(drawers), clock_(clock), scheduler_(scheduler) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DrawerFolderWatch::folderChanged);
}

void DrawerFolderWatch::start() {
    if (started_) return;
    started_ = true;
    connect(&drawers_, &pocket::PocketStore::drawersChanged, this, &DrawerFolderWatch::watchFolders);
    pass();
}

void DrawerFolderWatch::folderChanged() {
    if (pending_.isActive()) return;
    const std::chrono::milliseconds since = lastPass_ ? clock_.uptime() - *lastPass_ : kShortestGap;
    const std::chrono::milliseconds wait = since >= kShortestGap ? std::chrono::milliseconds(0) : kShortestGap - since;
    pending_ = scheduler_.singleShot(wait, this, [this] { pass(); });
}

void DrawerFolderWatch::pass() {
    lastPass_ = clock_.uptime();
    drawers_.refreshFolderContents();
    // Drawers come and go, and a pass may have made their folders: watch what is there now.
    watchFolders();
    emit refreshed();
}

void DrawerFolderWatch::watchFolders() {
    // The drawer folders, and the folder that holds them, where a drawer's folder appears or goes.
    QStringList wanted;
    for (const pocket::PocketDrawer& drawer : drawers_.drawers()) {
        const auto folder = drawers_.folderPath(drawer.id);
        if (!folder) continue;
        for (const QString& path : {*folder, QFileInfo(*folder).absolutePath()}) {
            if (!wanted.contains(path) && QFileInfo(path).isDir()) wanted.append(path);
        }
    }
    const QStringList watched = watcher_.directories();
    QStringList gone;
    for (const QString& folder : watched) {
        if (!wanted.contains(folder)) gone.append(folder);
    }
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    QStringList added;
    for (const QString& folder : wanted) {
        if (!watched.contains(folder)) added.append(folder);
    }
    if (!added.isEmpty()) watcher_.addPaths(added);
}

}  // namespace tavlo::vude
