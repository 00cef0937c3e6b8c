#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <chrono>
#include <optional>

#include "core/Clock.h"

namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::vude {

// Keeps the drawers in step with their folders on disk: one mirroring pass
// at start, then one whenever a drawer folder changes, at most one per 3 s.
// It listens (inotify through QFileSystemWatcher): while nothing changes, no
// timer runs. Main thread.
class DrawerFolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kShortestGap{3000};

    static DrawerFolderWatch& shared();
    DrawerFolderWatch(pocket::PocketStore& drawers, core::Clock& clock, core::Scheduler& scheduler,
                      QObject* parent = nullptr);

    // The first pass and the watch; later calls do nothing.
    void start();
    QStringList watchedFolders() const { return watcher_.directories(); }

signals:
    // A pass ran.
    void refreshed();

private:
    void folderChanged();
    void pass();
    void watchFolders();

    pocket::PocketStore& drawers_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    QFileSystemWatcher watcher_;
    bool started_ = false;
    std::optional<std::chrono::milliseconds> lastPass_;
    core::TimerHandle pending_;
};

}  // namespace tavlo::vude
