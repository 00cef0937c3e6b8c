#pragma once

#include <QJsonObject>
#include <QList>
#include <QMimeData>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "core/PreferenceKey.h"
#include "platform/ApplicationFolders.h"
#include "pocket/DrawerFileSalvage.h"
#include "pocket/DrawerFolderCreation.h"
#include "pocket/DrawerMessages.h"
#include "pocket/DrawerSync.h"
#include "pocket/PocketDrawer.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketFileFolders.h"
#include "pocket/PocketItem.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketMachine.h"
#include "pocket/PocketSnapshot.h"
#include "pocket/PocketSyncRecords.h"
#include "pocket/ZiboWorkspaceSyncAPI.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::launcher {
class Store;
}

namespace tavlo::pocket {

// What the store works with; tests hand in temporary folders and fakes.
struct PocketStoreServices {
    QString storagePath;  // "pocket.json"
    // The drawer folders' root; nullopt lets the bundle identifier decide ("Zibo" in the home, or none).
    std::optional<QString> managedRoot;
    core::Preferences& preferences;
    core::Clock& clock;
    core::Scheduler& scheduler;
    platform::ApplicationFolders applications;
    PocketLibrary& library;
    FileMover mover;

    static PocketStoreServices forProcess();
};

// The one store of the file drawers: the drawers, the items of all drawers
// in one list in their manual order, the last selections, and the drawer
// folders on disk. Every change is written at once, to "pocket.json" or, while
// an account is connected, to the account's own file "workspaces/<key>.json",
// and published once it is written; a change that cannot be written is taken
// back, files included. The account sync is its DrawerSync's, which the
// account calls reach through the store. Failures show in error() only, sync
// failures in syncStatus(). Main thread only.
class PocketStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canUndoFileMove READ canUndoFileMove NOTIFY canUndoFileMoveChanged)
    Q_PROPERTY(QString selectedFolder READ selectedFolder NOTIFY selectedFolderChanged)
    Q_PROPERTY(QString selectedSurface READ selectedSurface NOTIFY selectedSurfaceChanged)
    Q_PROPERTY(QString syncStatus READ syncStatus NOTIFY syncStatusChanged)
    Q_PROPERTY(bool syncConflict READ syncConflict NOTIFY syncConflictChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged)
    Q_PROPERTY(bool resolvingConflict READ resolvingConflict NOTIFY resolvingConflictChanged)

public:
    static constexpr std::chrono::milliseconds kSyncDebounce = DrawerSync::kDebounce;
    static constexpr std::chrono::seconds kSyncInterval = DrawerSync::kInterval;

    // The shared store starts disconnected (empty and read-only) when its
    // drawer file was taken over by an account, until that account connects.
    static PocketStore& shared();
    explicit PocketStore(PocketStoreServices services, QObject* parent = nullptr);

    // "pocket.json" in the data directory.
    static QString defaultStoragePath();
    // The root the bundle identifier chooses: "Zibo" in the home for this
    // program's own identifiers, else none.
    static std::optional<QString> defaultManagedRoot();
    // This machine's identifier, made on first read and stored; where the settings cannot take it, the same
    // one made of this user and machine on every call and start, which is the one stored once they can take one
    // when `recorded` items carry it.
    static inline const core::PreferenceKey<QString> deviceIDPreference{QStringLiteral("ziboWorkspaceDeviceID"), {}};
    static QString deviceID(core::Preferences& preferences, const QList<PocketItem>& recorded = {});

    // --- published state
    const QList<PocketDrawer>& drawers() const { return drawers_; }
    const QList<PocketItem>& items() const { return items_; }
    const QList<PocketItem>& pendingItems() const { return pendingItems_; }
    // The last change's failure: each change clears it or sets its own.
    const std::optional<QString>& error() const { return messages_.error(); }
    void setError(const std::optional<QString>& error);
    // What every drawer view shows on its error line: error(), then the
    // standing notices; nullopt when there is neither. errorChanged() tells
    // each change of either.
    std::optional<QString> errorLine() const;
    // A standing notice of `source`; no change of the drawers takes it away.
    void tellNotice(const QString& source, const QString& text);
    void withdrawNotice(const QString& source);
    // The user has seen the line: its notices and the error leave it.
    void dismissErrorLine();
    bool canUndoFileMove() const { return canUndoFileMove_; }
    const QString& syncStatus() const { return sync_.status(); }
    bool syncConflict() const { return sync_.conflict(); }
    const QString& selectedFolder() const { return selectedFolder_; }
    const QString& selectedSurface() const { return selectedSurface_; }
    bool syncing() const { return sync_.syncing(); }
    // True while resolveConflict() runs; a second call meanwhile returns at once.
    bool resolvingConflict() const { return sync_.resolvingConflict(); }

    // "inbox" when it exists, else the first drawer, else "inbox".
    QString defaultDrawerID() const;
    bool managesFolders() const { return fileFolders_.has_value(); }
    // This machine, with its identifier read now.
    PocketMachine machine() const;

    // --- account sync, as DrawerSync does it
    using QObject::connect;
    using QObject::disconnect;
    void connect(const QString& account, PocketSyncTransport transport) {
        sync_.connect(account, std::move(transport));
    }
    // Writes nothing.
    void disconnect() { sync_.disconnect(); }
    QCoro::Task<> synchronize() { return sync_.synchronize(); }
    QCoro::Task<> resolveConflict(bool useLocal) { return sync_.resolveConflict(useLocal); }

    // --- the account's file, for the sync (PocketStoreAccountFile.cpp)
    // The layout as it is written.
    PocketSnapshot snapshot() const;
    // Switches to the account's own file "workspaces/<key>.json", reading it,
    // or taking the local drawer into the first account once; the account's
    // sync state it records, or why it cannot be used (then nothing is written).
    AccountFileOpening openAccountFile(const QString& key);
    // Back to an empty, read-only inbox. Writes nothing.
    void closeAccountFile();
    // Takes the account's layout when there is one, records the sync state and writes the account's file.
    void applySynced(const std::optional<PocketSnapshot>& layout, AccountSyncState state);
    // The drawer file in use.
    const QString& filePath() const { return storagePath_; }

    // --- selections and links
    void remember(const std::optional<QString>& folder, const std::optional<QString>& surface);
    // Records where the file item's file lies on this machine.
    void relink(const PocketItem& item, const QUrl& file);

    // --- adding; each returns the number of items added
    int add(const QList<QUrl>& urls, const QString& drawerID = kInboxDrawerID);
    int add(const QString& text, const QString& drawerID);
    int add(const PocketDrop& drop, const QString& drawerID);
    // Takes a drag of a drawer item, file and link addresses, or text, in that
    // order of preference; false when the data offers none. Items are made
    // off the main thread and added afterwards; without a drawer they wait
    // in pendingItems() and the drawer library is asked to show.
    bool acceptDrop(const QMimeData& data, const std::optional<QString>& drawerID = kInboxDrawerID);
    void finishDrop(const QString& drawerID);
    // The drawer library closed: the waiting items are dropped.
    void discardPendingItems();
    void update(const PocketItem& item, const std::optional<QString>& text, const std::optional<bool>& pinned);
    // Removes the record; a file in a drawer folder stays there, the user is told where, and the folder's
    // refresh does not list it again until it is added again.
    void remove(const QUuid& id);
    // The source of the notice that tells where a removed record's file stays.
    static inline const QString kRemovedRecordSource = QStringLiteral("removedRecord");
    void clear();

    // --- moving between drawers, and undo of the last file moves
    void move(const PocketItem& item, const QString& drawerID);
    void undoFileMove();

    // --- the drawer folders on disk
    // Takes in files put directly into drawer folders and drops items whose file left them.
    void refreshFolderContents();
    std::optional<QString> folderPath(const QString& drawerID) const;
    // Where the file item's file lies when that is directly in its drawer's folder.
    std::optional<QString> drawerFolderFile(const PocketItem& item) const;

    // --- drawers
    std::optional<QString> createDrawer(const QString& name);
    bool renameDrawer(const QString& id, const QString& name);
    void deleteDrawer(const QString& id);
    bool renameItem(const QUuid& id, const QString& name);

    // --- order within a drawer (pinned items first)
    QList<PocketItem> orderedItems(const QString& drawerID) const;
    bool canMove(const PocketItem& item, int offset) const;
    bool moveBy(const PocketItem& item, int offset);
    bool reorder(const QUuid& dragged, const QUuid& target, const QString& drawerID);
    bool moveToEnd(const QUuid& id, const QString& drawerID);
    // Take a drag of a drawer item of this process; false for anything else.
    bool acceptReorder(const QMimeData& data, const PocketItem& target, const QString& drawerID);
    bool acceptReorderAtEnd(const QMimeData& data, const QString& drawerID);

    // --- the launcher's shortcuts and folders, taken over once per store
    void importShortcuts(const launcher::Store& launcher);

signals:
    void drawersChanged();
    void itemsChanged();
    void pendingItemsChanged();
    void errorChanged();
    void canUndoFileMoveChanged();
    void selectedFolderChanged();
    void selectedSurfaceChanged();
    void syncStatusChanged();
    void syncConflictChanged();
    void syncingChanged();
    void resolvingConflictChanged();
    // A change was written and published (a sync's own writes are not changes).
    void changeWritten();

private:
    void load();
    // Takes what still read of the drawer file in use, which did not read
    // whole: moves the file aside, writes what was kept in its place (as the
    // account's file, with `account`'s state, when given) and tells the user
    // what was kept and where the file lies. False, with the file as it was,
    // when it cannot be moved or what was kept cannot be written.
    bool keepWhatReads(SalvagedSnapshot salvaged, std::optional<AccountSyncState> account = std::nullopt);
    // The drawer file's temporaries and its creation note's, left by a killed process.
    void removeStaleTemporaries() const;
    // Beside the drawer file in use: the folder of a creation that file does not record yet.
    DrawerFolderCreation folderCreation() const;
    // Takes back the empty folder of a drawer creation that a killed process never recorded in
    // the drawer file in use, once that file is read.
    void settleFolderCreation();
    void apply(const PocketSnapshot& snapshot);
    // Writes the layout as it is published, then tells changeWritten().
    bool persist();
    // Writes `layout` as a change; false, the error set, when it cannot be written.
    bool writeChange(const PocketSnapshot& layout);
    bool writeCache();
    bool writeCache(const PocketSnapshot& layout);
    QString accountOwnerMarkerPath() const;

    // --- the account's file
    // Reads the account file into the state; nothing when it cannot be read.
    std::optional<AccountSyncState> loadAccountFile();
    // Takes the local drawer into the account; nothing when that cannot be done safely.
    std::optional<AccountSyncState> importLocalDrawer(bool markerRead, const QString& key);

    int addItems(QList<PocketItem> batch, const QString& drawerID);
    void addGathered(const QList<PocketItem>& gathered, const std::optional<QString>& drawerID);
    void rollback(const QList<PocketFileMove>& moves);
    bool undoLastMove(const PocketMachine& here, QStringList& leftBehind);
    bool applyOrder(const QList<PocketItem>& wanted, const QString& drawerID);
    bool acceptDraggedItem(const QMimeData& data, std::function<void(const QUuid&)> action);

    const PocketDrawer* drawer(const QString& id) const;
    QStringList drawerNames() const;
    qsizetype indexOfItem(const QUuid& id) const;
    bool nameTaken(const QString& name, const std::optional<QString>& exceptID) const;

    // Writes the changed list and publishes it once written.
    bool commitItems(QList<PocketItem> changed);
    // Writes `layout` as a change and publishes it once written; on failure nothing is published and the
    // error tells the user.
    bool commit(const PocketSnapshot& layout);
    void setDrawers(QList<PocketDrawer> drawers);
    void setItems(QList<PocketItem> items);
    void setPendingItems(QList<PocketItem> items);
    void changeMessages(const std::function<void(DrawerMessages&)>& change);
    void setCanUndoFileMove(bool can);
    void setSelectedFolder(const QString& id);
    void setSelectedSurface(const QString& surface);
    void clearUndoRecord();

    PocketStoreServices services_;
    QSet<QString> importedFolderNames_;
    QSet<QUuid> importedShortcutIDs_;
    // Files in drawer folders whose records were removed; each stays unlisted until it is added again or leaves.
    QSet<QString> removedFilePaths_;
    // The drawer file's members this version does not know.
    QJsonObject unknownMembers_;
    QList<PocketDrawer> drawers_{PocketDrawer::inbox()};
    DrawerMessages messages_;
    QList<PocketItem> pendingItems_;
    QList<PocketItem> items_;
    QString storagePath_;
    // Always the local drawer file; the marker and "workspaces" lie beside it.
    QString legacyStoragePath_;
    std::optional<PocketFileFolders> fileFolders_;
    bool canUndoFileMove_ = false;
    QList<PocketFileMove> lastFileMoves_;
    QList<PocketItem> lastFileItems_;
    QString selectedFolder_ = kInboxDrawerID;
    QString selectedSurface_ = QStringLiteral("pocket");
    // While an account's file is in use: the sync state it records.
    std::optional<AccountSyncState> accountState_;
    bool storageReadable_ = true;
    // The local drawer may still be taken over (the one-time launcher import).
    bool allowLegacyImport_ = true;
    DrawerSync sync_{*this, services_.scheduler};
};

}  // namespace tavlo::pocket
