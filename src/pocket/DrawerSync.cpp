#include "pocket/DrawerSync.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/Published.h"
#include "core/Uuid.h"
#include "pocket/PocketLogging.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

// Names the account's file and fills the owner marker: the lowercase hex
// SHA-256 of the account text, so that no account text can shape a path.
QString accountKeyOf(const QString& account) {
    return QString::fromLatin1(QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// How many of the layout's items the other leaves out.
qsizetype itemsLeftOut(const PocketSnapshot& layout, const PocketSnapshot& other) {
    QSet<QUuid> kept;
    for (const PocketItem& item : other.items) kept.insert(item.id);
    return std::count_if(layout.items.cbegin(), layout.items.cend(),
                         [&](const PocketItem& item) { return !kept.contains(item.id); });
}

// Whether the layout holds anything of the user's: an item, or a drawer besides the inbox.
bool holdsUserLayout(const PocketSnapshot& layout) {
    return !layout.items.isEmpty() || layout.drawers.size() > 1;
}

const QString kRemovedBackupKind = QStringLiteral(".removed-");

}  // namespace

DrawerSync::DrawerSync(PocketStore& store, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), store_(store), scheduler_(scheduler), status_(core::localized("Bu bilgisayarda saklanıyor")) {
    QObject::connect(&store_, &PocketStore::changeWritten, this, &DrawerSync::takeWrittenChange);
}

void DrawerSync::connect(const QString& account, PocketSyncTransport transport) {
    const QString key = accountKeyOf(account);
    if (accountKey_ == key) {
        transport_ = std::move(transport);
        schedule();
        return;
    }
    disconnect();
    generation_.advance();
    accountKey_ = key;
    transport_ = std::move(transport);
    const AccountFileOpening opening = store_.openAccountFile(key);
    switch (opening.refusal) {
        case AccountFileOpening::Refusal::unreadable:
            setStatus(core::localized("Yerel kayıt okunamadı; üzerine yazılmadı"));
            return;
        case AccountFileOpening::Refusal::localDrawerKept:
            setStatus(core::localized("Eski kayıtlar korunuyor; geçiş tamamlanamadı"));
            return;
        case AccountFileOpening::Refusal::none:
            break;
    }
    fileOpen_ = true;
    revision_ = opening.state.revision;
    pending_ = opening.state.pending;
    setStatus(core::localized("Eşitleniyor…"));
    startTimer();
    schedule();
}

void DrawerSync::disconnect() {
    generation_.advance();
    work_.cancel();
    timer_.cancel();
    transport_ = nullptr;
    accountKey_.reset();
    fileOpen_ = false;
    setSyncing(false);
    pending_ = false;
    revision_ = 0;
    lastUpload_.reset();
    setConflict(false);
    store_.closeAccountFile();
    setStatus(core::localized("Eşitlemek için giriş yap"));
}

void DrawerSync::takeWrittenChange() {
    if (!accountKey_) return;
    pending_ = true;
    ++changesWritten_;
    setStatus(core::localized("Değişiklikler gönderiliyor…"));
    schedule();
}

void DrawerSync::startTimer() {
    timer_.cancel();
    timer_ = scheduler_.repeating(kInterval, this, [this] { schedule(); });
}

void DrawerSync::schedule() {
    if (!accountKey_ || conflict_ || !fileOpen_) return;
    work_.cancel();
    work_ = scheduler_.singleShot(kDebounce, this, [this] { synchronize(); });
}

QCoro::Task<> DrawerSync::synchronize() {
    if (syncing_ || conflict_ || !fileOpen_ || !transport_ || !accountKey_) co_return;
    const QPointer<DrawerSync> self(this);
    const quint64 generation = generation_.current();
    // Results that arrive after a disconnect or another account's connect belong to no one.
    const auto current = [&] { return self && generation_.isCurrent(generation); };
    const PocketSyncTransport transport = transport_;
    setSyncing(true);
    try {
        const PocketSyncResponse fetched = syncResponseFromBytes(co_await transport(std::nullopt));
        if (!current()) co_return;
        const PocketSnapshot local = store_.snapshot();
        const bool holdsLocal = fetched.snapshot == local;
        if (!pending_ && fetched.revision < revision_ && fetched.snapshot && !holdsLocal) {
            // The account went back (a server restored from a backup): taking its layout would remove what this
            // machine already saw stored, so the user chooses, with both layouts backed up.
            setConflict(true);
            setStatus(core::localized("Hesaptaki düzen bu bilgisayarın gördüğünden eski"));
        } else if (!pending_ && !fetched.snapshot && fetched.revision != revision_ && holdsUserLayout(local)) {
            // No machine stores an empty account: one without a layout at a revision this machine has not seen was
            // emptied on the server. This machine's layout goes back up, marked pending first, so that a failed
            // upload is tried again rather than told synced. (At the revision seen, the user took the account's
            // missing layout in a conflict, and the local one stays as it is.)
            revision_ = fetched.revision;
            pending_ = true;
            store_.applySynced(std::nullopt, {revision_, pending_});
            co_await upload(local);
            if (!current()) co_return;
        } else if (!pending_) {
            // Items another machine's layout leaves out go from here: a choice made there in a conflict may have
            // dropped them unseen, so they are kept here first, and the user is told.
            const qsizetype removed = fetched.snapshot ? itemsLeftOut(local, *fetched.snapshot) : 0;
            if (removed > 0 && !keepRemovedBackup(conflictBackupBytes(local, fetched))) {
                setStatus(core::localized("Eşitlenemedi · bu bilgisayarda kayıtlı"));
            } else {
                revision_ = fetched.revision;
                store_.applySynced(fetched.snapshot, {revision_, pending_});
                setStatus(removed > 0 ? core::localized("Hesabınla eşitlendi · başka bilgisayarda kalkan %1 öğe "
                                                        "bu bilgisayarda “workspaces” klasörüne yedeklendi")
                                            .arg(removed)
                                      : core::localized("Hesabınla eşitlendi"));
            }
        } else if (fetched.revision != revision_ && !holdsLocal && !isOwnUpload(fetched)) {
            // Only a newer revision was stored elsewhere; an older one is the account gone back.
            setConflict(true);
            setStatus(fetched.revision > revision_
                          ? core::localized("Başka bir bilgisayarda düzen değişti")
                          : core::localized("Hesaptaki düzen bu bilgisayarın gördüğünden eski"));
        } else if (holdsLocal) {
            // The account holds this machine's layout already (an upload whose answer was lost): nothing to send.
            revision_ = fetched.revision;
            pending_ = false;
            store_.applySynced(std::nullopt, {revision_, pending_});
            setStatus(core::localized("Hesabınla eşitlendi"));
        } else {
            // The changes go up on top of the account's revision: after an upload whose answer was lost, on top of
            // that upload.
            revision_ = fetched.revision;
            co_await upload(local);
            if (!current()) co_return;
        }
    } catch (const PocketSyncFailure&) {
        if (!current()) co_return;
        setConflict(true);
        setStatus(core::localized("Başka bir bilgisayarda düzen değişti"));
    } catch (const std::exception& failure) {
        if (!current()) co_return;
        qCWarning(lcPocket) << "A drawer sync pass failed:" << failure.what();
        setStatus(core::localized("Eşitlenemedi · bu bilgisayarda kayıtlı"));
    }
    setSyncing(false);
}

std::optional<QString> DrawerSync::keepBackup(const QString& kind, const QByteArray& bytes) const {
    const QString backup = store_.filePath() + kind + core::newUuidText() + QStringLiteral(".json");
    const core::FileResult written = core::writeFileAtomically(backup, bytes, core::FilePrivacy::Private);
    if (!written) {
        qCWarning(lcPocket) << "A drawer sync backup could not be written:" << written.error;
        return std::nullopt;
    }
    return backup;
}

bool DrawerSync::keepRemovedBackup(const QByteArray& bytes) const {
    const std::optional<QString> kept = keepBackup(kRemovedBackupKind, bytes);
    if (!kept) return false;
    const QFileInfo accountFile(store_.filePath());
    QFileInfoList backups = accountFile.absoluteDir().entryInfoList(
        {accountFile.fileName() + kRemovedBackupKind + QStringLiteral("*.json")}, QDir::Files, QDir::Time);
    // The one just written stays whatever the file times say (two writes may share one).
    const QString newest = QFileInfo(*kept).absoluteFilePath();
    std::stable_partition(backups.begin(), backups.end(),
                          [&](const QFileInfo& backup) { return backup.absoluteFilePath() == newest; });
    for (qsizetype index = kRemovedBackupsKept; index < backups.size(); ++index) {
        QFile older(backups.at(index).absoluteFilePath());
        if (!older.remove()) {
            qCWarning(lcPocket) << "An older drawer sync backup could not be removed:" << older.fileName()
                                << older.errorString();
        }
    }
    return true;
}

bool DrawerSync::isOwnUpload(const PocketSyncResponse& fetched) const {
    return lastUpload_ && fetched.snapshot == lastUpload_;
}

QCoro::Task<> DrawerSync::upload(PocketSnapshot layout) {
    const QPointer<DrawerSync> self(this);
    const quint64 generation = generation_.current();
    const PocketSyncTransport transport = transport_;
    const quint64 writtenBefore = changesWritten_;
    lastUpload_ = layout;
    std::optional<PocketSyncResponse> stored;
    try {
        stored = syncResponseFromBytes(co_await transport(uploadBytes(revision_, layout)));
    } catch (const PocketSyncFailure&) {
        // Refused as based on an older revision: the server may hold this very upload already.
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (!stored) {
        const PocketSyncResponse held = syncResponseFromBytes(co_await transport(std::nullopt));
        if (!self || !generation_.isCurrent(generation)) co_return;
        if (held.snapshot != layout) throw PocketSyncFailure::conflict();
        stored = held;
    }
    revision_ = stored->revision;
    // Edits written while the upload was on its way go out with another pass.
    pending_ = changesWritten_ != writtenBefore;
    store_.applySynced(std::nullopt, {revision_, pending_});
    if (pending_) {
        setStatus(core::localized("Değişiklikler gönderiliyor…"));
        schedule();
    } else {
        setStatus(core::localized("Hesabınla eşitlendi"));
    }
}

QCoro::Task<> DrawerSync::resolveConflict(bool useLocal) {
    if (resolvingConflict_ || !transport_ || !conflict_) co_return;
    const QPointer<DrawerSync> self(this);
    setResolvingConflict(true);
    // Released on every way out, so a press after a failure tries again.
    const auto release = qScopeGuard([self] {
        if (self) self->setResolvingConflict(false);
    });
    const quint64 generation = generation_.current();
    const PocketSyncTransport transport = transport_;
    const auto fail = [this](const QString& reason) {
        qCWarning(lcPocket) << "A drawer sync conflict could not be resolved:" << reason;
        setStatus(core::localized("İki düzen de korundu; yeniden dene"));
    };
    PocketSyncResponse remote;
    try {
        remote = syncResponseFromBytes(co_await transport(std::nullopt));
    } catch (const std::exception& failure) {
        if (self && generation_.isCurrent(generation)) fail(QString::fromUtf8(failure.what()));
        co_return;
    }
    // A disconnect, another account, or another choice taken meanwhile: nothing of this one applies.
    if (!self || !generation_.isCurrent(generation) || !conflict_) co_return;

    // Neither layout is given up before both are on disk.
    if (!keepBackup(QStringLiteral(".conflict-"), conflictBackupBytes(store_.snapshot(), remote))) {
        fail(QStringLiteral("the backup was not written"));
        co_return;
    }
    revision_ = remote.revision;
    pending_ = useLocal;
    setConflict(false);
    store_.applySynced(useLocal ? std::nullopt : remote.snapshot, {revision_, pending_});
    co_await synchronize();
}

void DrawerSync::setStatus(const QString& status) {
    core::publish(*this, status_, status, &DrawerSync::statusChanged);
}

void DrawerSync::setConflict(bool conflict) {
    core::publish(*this, conflict_, conflict, &DrawerSync::conflictChanged);
}

void DrawerSync::setSyncing(bool syncing) {
    core::publish(*this, syncing_, syncing, &DrawerSync::syncingChanged);
}

void DrawerSync::setResolvingConflict(bool resolving) {
    core::publish(*this, resolvingConflict_, resolving, &DrawerSync::resolvingConflictChanged);
}

}  // namespace tavlo::pocket
