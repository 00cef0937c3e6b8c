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
class ApplicationCatalog : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kScanInterval{30};

    // Starts the first scan.
    ApplicationCatalog(platform::ApplicationFolders folders, core::Clock& clock, QObject* parent = nullptr);
    static ApplicationCatalog& shared();

    // Sorted by name as the file manager sorts names.
    const QList<Item>& items() const { return m_items; }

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

    platform::ApplicationFolders m_folders;
    core::Clock& m_clock;
    QList<Item> m_items;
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
    QFileSystemWatcher* m_watcher = nullptr;
};

}  // namespace tavlo::launcher
