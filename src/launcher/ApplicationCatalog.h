#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

#include "core/Clock.h"
#include "launcher/InstalledApplication.h"
#include "launcher/Item.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::launcher {

// The installed applications a user launches from a menu, as launcher
// entries of kind "app" whose value is the desktop entry's resolved path.
// Folder scans run on a worker thread, at most one per 30 s; after the first
// list is published, a watch on the applications folders and their entries
// picks up entries as they are installed, removed or edited; an applications
// folder that does not exist yet is awaited through the nearest folder above
// it. Entry ids stay the same for each path for the life of the catalogue.
// Every entry is read once per scan, and only here: whatever else needs the
// applications takes them from the catalogue rather than reading on its thread.
class ApplicationCatalog : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kScanInterval{30};
    // Each watch costs the watcher a system call and its bookkeeping, some
    // 10 µs, so thousands of entries are watched a batch per turn of the main
    // loop, which stays free for the list just shown. A later round replaces
    // the batches still waiting.
    static constexpr qsizetype kEntryWatchBatch = 250;

    // Starts the first scan.
    ApplicationCatalog(platform::ApplicationFolders folders, core::Clock& clock, QObject* parent = nullptr);
    static ApplicationCatalog& shared();

    // Sorted by name as the file manager sorts names.
    const QList<Item>& items() const { return m_items; }
    // The same applications in the order the folders were walked, the order that
    // ranks them where the desktop's rules do.
    const QList<InstalledApplication>& applications() const { return m_applications; }
    // Whether a list was published yet; until then both lists are empty.
    bool hasListed() const { return m_listed; }

    // Starts a folder scan unless one is running or the last began at most 30 s ago.
    void refresh();

signals:
    // After every publish, also when the list came out the same.
    void itemsChanged();

private:
    // What one walk of the applications folders found.
    struct FolderScan {
        quint64 started = 0;  // walks are numbered as they start
        QList<platform::ApplicationFile> files;
        // The folders that exist, with their subfolders: what the watch covers.
        QStringList folders;
        // For each applications folder that is missing, the nearest folder above
        // it that exists → the paths just below that lead to it.
        QHash<QString, QStringList> awaited;
    };

    void indexChanged();
    // A watched folder changed: entries moved, or a missing applications folder may have come.
    void folderChanged(const QString& path);
    // Walks the folders on a worker; `done` runs on the main thread unless the catalogue is gone.
    void scanFolders(std::function<void(FolderScan)> done);
    void publish();
    // Keeps the walk's findings unless a later walk's are kept already; false then.
    bool takeScan(FolderScan scan);
    // Adds the folders not watched yet and drops the awaiting watches no longer
    // needed; true when a folder was added.
    bool watch(const QStringList& folders);
    // Adds the entry files not watched yet.
    void watchEntries(const QList<platform::ApplicationFile>& files);
    // Watches the first batch of the paths, the rest on the next turns, unless a later round began.
    void addEntryWatches(quint64 round, QStringList paths);

    platform::ApplicationFolders m_folders;
    core::Clock& m_clock;
    QList<Item> m_items;
    QList<InstalledApplication> m_applications;
    bool m_listed = false;
    QList<platform::ApplicationFile> m_files;
    quint64 m_scansStarted = 0;
    quint64 m_filesStarted = 0;
    QStringList m_foldersFound;
    QHash<QString, QStringList> m_awaited;
    QHash<QString, QUuid> m_identities;
    std::optional<std::chrono::milliseconds> m_lastScan;
    bool m_scanning = false;
    bool m_indexing = false;
    bool m_indexAgain = false;
    quint64 m_publishGeneration = 0;
    quint64 m_entryWatchRound = 0;
    QFileSystemWatcher* m_watcher = nullptr;
};

}  // namespace tavlo::launcher
