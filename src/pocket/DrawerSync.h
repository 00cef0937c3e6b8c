#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "pocket/PocketSyncRecords.h"
#include "pocket/ZiboWorkspaceSyncAPI.h"

namespace tavlo::pocket {

class PocketStore;

// The drawers' sync with the account's workspace: the connection, the server
// revision the local layout is based on, whether it holds changes the server
// has not taken yet, conflicts and the passes that settle them. It reaches the
// store only through the store's snapshot, its account file and its apply
// call, and learns of each change the store wrote from its changeWritten()
// signal. Main thread only.
class DrawerSync : public QObject {
    Q_OBJECT

public:
    // Edits this close together lead to one sync pass.
    static constexpr std::chrono::milliseconds kDebounce{800};
    // A connected store looks at the account's workspace this often.
    static constexpr std::chrono::seconds kInterval{30};
    // Backups of the layouts that removals made on another machine left: the newest this many stay.
    static constexpr qsizetype kRemovedBackupsKept = 5;

    DrawerSync(PocketStore& store, core::Scheduler& scheduler, QObject* parent = nullptr);

    // Has the store switch to the account's own file (taking the local drawer
    // into the first account once), then syncs every 30 s and after edits. The
    // same account again only replaces the transport.
    void connect(const QString& account, PocketSyncTransport transport);
    // Back to an empty, read-only inbox; results of running passes are dropped.
    void disconnect();
    // One pass: take the server's layout, or upload the local changes. Never
    // fails; the outcome shows in status() and conflict().
    QCoro::Task<> synchronize();
    // Saves both layouts to a new backup beside the account file, then keeps
    // this machine's layout (useLocal) or takes the account's, and syncs. One
    // at a time: a call while one runs returns at once, so a double press
    // neither writes two backups nor acts on an older fetch.
    QCoro::Task<> resolveConflict(bool useLocal);

    const QString& status() const { return status_; }
    bool conflict() const { return conflict_; }
    bool syncing() const { return syncing_; }
    bool resolvingConflict() const { return resolvingConflict_; }

signals:
    void statusChanged();
    void conflictChanged();
    void syncingChanged();
    void resolvingConflictChanged();

private:
    // The store wrote a change of the user into the account file: it waits for the next pass.
    void takeWrittenChange();
    // Writes a backup beside the account file, its name made of `kind` and a new UUID; its path, or nothing,
    // logged, when it could not be written.
    std::optional<QString> keepBackup(const QString& kind, const QByteArray& bytes) const;
    // Backs up the layout that items removed on another machine leave, keeping only the newest few such backups;
    // false, logged, when it could not be written.
    bool keepRemovedBackup(const QByteArray& bytes) const;
    // Whether the account holds the layout this machine last sent, which a lost answer left unconfirmed.
    bool isOwnUpload(const PocketSyncResponse& fetched) const;
    // Stores the layout on top of revision_; a refusal that finds this very layout stored takes it as stored.
    // Throws PocketSyncFailure when the account holds another layout.
    QCoro::Task<> upload(PocketSnapshot layout);
    void schedule();
    void startTimer();
    void setStatus(const QString& status);
    void setConflict(bool conflict);
    void setSyncing(bool syncing);
    void setResolvingConflict(bool resolving);

    PocketStore& store_;
    core::Scheduler& scheduler_;
    PocketSyncTransport transport_;
    std::optional<QString> accountKey_;
    // The store's account file is in use; while it is not (it could not be read), no pass runs.
    bool fileOpen_ = false;
    qint64 revision_ = 0;
    bool pending_ = false;
    std::optional<PocketSnapshot> lastUpload_;
    // Counts the changes written, so that one written during an upload goes out with another pass.
    quint64 changesWritten_ = 0;
    core::Generation generation_;
    QString status_;
    bool conflict_ = false;
    bool syncing_ = false;
    bool resolvingConflict_ = false;
    core::TimerHandle work_;
    core::TimerHandle timer_;
};

}  // namespace tavlo::pocket
