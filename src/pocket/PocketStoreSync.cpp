#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/StrictJson.h"
#include "core/Uuid.h"
#include "pocket/DamagedDrawerFile.h"
#include "pocket/PocketLogging.h"
#include "pocket/PocketStore.h"

#include <QScopeGuard>

namespace tavlo::pocket {
namespace {

// Names the account's file and fills the owner marker: the lowercase hex
// SHA-256 of the account text, so that no account text can shape a path.
QString accountKeyOf(const QString& account) {
    return QString::fromLatin1(QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// The marker's text; nothing when it is missing, unreadable or not UTF-8.
std::optional<QString> readMarker(const QString& path) {
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(*bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

QString PocketStore::accountOwnerMarkerPath() const {
    return legacyStoragePath_ + QStringLiteral(".account-owner");
}

void PocketStore::connect(const QString& account, PocketSyncTransport transport) {
    const QString key = accountKeyOf(account);
    if (accountKey_ == key) {
        syncTransport_ = std::move(transport);
        scheduleSync();
        return;
    }
    disconnect();
    generation_.advance();
    accountKey_ = key;
    syncTransport_ = std::move(transport);
    storageReadable_ = true;
    storagePath_ = folderOf(legacyStoragePath_) + QStringLiteral("/workspaces/") + key + QStringLiteral(".json");
    removeStaleTemporaries();

    const std::optional<QString> owner = readMarker(accountOwnerMarkerPath());
    allowLegacyImport_ = !owner || *owner == key;
    if (QFileInfo::exists(storagePath_)) {
        if (!loadAccountFile()) return;
    } else if (allowLegacyImport_) {
        if (!importLocalDrawer(owner.has_value(), key)) return;
    }
    settleFolderCreation();
    setSyncStatus(core::localized("Eşitleniyor…"));
    writeCache();
    startSyncTimer();
    scheduleSync();
}

bool PocketStore::loadAccountFile() {
    const std::optional<QByteArray> bytes = readWholeFile(storagePath_);
    if (bytes) {
        try {
            const PocketCache cache = cacheFromBytes(*bytes);
            apply(cache.snapshot);
            revision_ = cache.revision;
            pendingSync_ = cache.pending;
            return true;
        } catch (const core::JsonDecodeError& failure) {
            qCWarning(lcPocket) << "The account's drawer file cannot be decoded:" << failure.message();
        }
        if (const std::optional<SalvagedSnapshot> salvaged = salvageCache(*bytes);
            salvaged && keepWhatReads(std::move(*salvaged))) {
            // What was lost may still be whole in the account: the salvaged layout meets the account's at the
            // next pass as a conflict, never writing over it unasked.
            revision_ = kNoServerRevision;
            pendingSync_ = true;
            return true;
        }
    } else {
        qCWarning(lcPocket) << "The account's drawer file cannot be read";
    }
    // An account file of another version, or one that cannot be read or moved aside, is kept as it is for the
    // user: nothing is written and no pass runs.
    storageReadable_ = false;
    setSyncStatus(core::localized("Yerel kayıt okunamadı; üzerine yazılmadı"));
    tellNotice(DamagedDrawerFile::kNoticeSource, DamagedDrawerFile::accountFileKeptInPlaceNotice(storagePath_));
    return false;
}

bool PocketStore::importLocalDrawer(bool markerRead, const QString& key) {
    // Writing the marker creates the data folder (private) too; a marker that was read lies in an existing one.
    const bool marked =
        markerRead || core::writeFileAtomically(accountOwnerMarkerPath(), key.toUtf8(), core::FilePrivacy::Private);
    if (marked) {
        const QString accountFile = storagePath_;
        storagePath_ = legacyStoragePath_;
        load();
        storagePath_ = accountFile;
    }
    // An unreadable local drawer stays as it is; the account starts only once it can be read.
    if (!marked || !storageReadable_) {
        storageReadable_ = false;
        setSyncStatus(core::localized("Eski kayıtlar korunuyor; geçiş tamamlanamadı"));
        return false;
    }
    pendingSync_ = !items_.isEmpty() || drawers_.size() > 1;
    // Paths recorded before machines were told apart belong to this one.
    const QString device = deviceID(services_.preferences);
    QList<PocketItem> stamped = items_;
    for (PocketItem& item : stamped) {
        if (item.kind == PocketItem::Kind::File && !item.fileDeviceID) item.fileDeviceID = device;
    }
    setItems(std::move(stamped));
    return true;
}

void PocketStore::disconnect() {
    generation_.advance();
    syncWork_.cancel();
    syncTimer_.cancel();
    syncTransport_ = nullptr;
    accountKey_.reset();
    setSyncing(false);
    pendingSync_ = false;
    revision_ = 0;
    setSyncConflict(false);
    setDrawers({PocketDrawer::inbox()});
    setItems({});
    setPendingItems({});
    importedShortcutIDs_.clear();
    importedFolderNames_.clear();
    removedFilePaths_.clear();
    unknownMembers_ = {};
    setSelectedFolder(kInboxDrawerID);
    setSelectedSurface(QStringLiteral("pocket"));
    allowLegacyImport_ = false;
    storageReadable_ = false;
    setSyncStatus(core::localized("Eşitlemek için giriş yap"));
}

void PocketStore::startSyncTimer() {
    syncTimer_.cancel();
    syncTimer_ = services_.scheduler.repeating(kSyncInterval, this, [this] { scheduleSync(); });
}

void PocketStore::scheduleSync() {
    if (!accountKey_ || syncConflict_ || !storageReadable_) return;
    syncWork_.cancel();
    syncWork_ = services_.scheduler.singleShot(kSyncDebounce, this, [this] { synchronize(); });
}

QCoro::Task<> PocketStore::synchronize() {
    if (syncing_ || syncConflict_ || !storageReadable_ || !syncTransport_ || !accountKey_) co_return;
    const QPointer<PocketStore> self(this);
    const quint64 generation = generation_.current();
    // Results that arrive after a disconnect or another account's connect belong to no one.
    const auto current = [&] { return self && generation_.isCurrent(generation); };
    const PocketSyncTransport transport = syncTransport_;
    setSyncing(true);
    try {
        const PocketSyncResponse fetched = syncResponseFromBytes(co_await transport(std::nullopt));
        if (!current()) co_return;
        if (!pendingSync_) {
            if (fetched.snapshot) apply(*fetched.snapshot);
            revision_ = fetched.revision;
            writeCache();
            setSyncStatus(core::localized("Hesabınla eşitlendi"));
        } else if (fetched.revision != revision_) {
            setSyncConflict(true);
            setSyncStatus(core::localized("Başka bir bilgisayarda düzen değişti"));
        } else {
            const quint64 mutationBefore = mutation_;
            const PocketSyncResponse stored =
                syncResponseFromBytes(co_await transport(uploadBytes(fetched.revision, snapshot())));
            if (!current()) co_return;
            revision_ = stored.revision;
            // Edits persisted while the upload was on its way go out with another pass.
            pendingSync_ = mutation_ != mutationBefore;
            writeCache();
            if (pendingSync_) {
                setSyncStatus(core::localized("Değişiklikler gönderiliyor…"));
                scheduleSync();
            } else {
                setSyncStatus(core::localized("Hesabınla eşitlendi"));
            }
        }
    } catch (const PocketSyncFailure&) {
        if (!current()) co_return;
        setSyncConflict(true);
        setSyncStatus(core::localized("Başka bir bilgisayarda düzen değişti"));
    } catch (const std::exception& failure) {
        if (!current()) co_return;
        qCWarning(lcPocket) << "A drawer sync pass failed:" << failure.what();
        setSyncStatus(core::localized("Eşitlenemedi · bu bilgisayarda kayıtlı"));
    }
    setSyncing(false);
}

QCoro::Task<> PocketStore::resolveConflict(bool useLocal) {
    if (resolvingConflict_ || !syncTransport_ || !syncConflict_) co_return;
    const QPointer<PocketStore> self(this);
    setResolvingConflict(true);
    // Released on every way out, so a press after a failure tries again.
    const auto release = qScopeGuard([self] {
        if (self) self->setResolvingConflict(false);
    });
    const quint64 generation = generation_.current();
    const PocketSyncTransport transport = syncTransport_;
    const auto fail = [this](const QString& reason) {
        qCWarning(lcPocket) << "A drawer sync conflict could not be resolved:" << reason;
        setSyncStatus(core::localized("İki düzen de korundu; yeniden dene"));
    };
    PocketSyncResponse remote;
    try {
        remote = syncResponseFromBytes(co_await transport(std::nullopt));
    } catch (const std::exception& failure) {
        if (self && generation_.isCurrent(generation)) fail(QString::fromUtf8(failure.what()));
        co_return;
    }
    // A disconnect, another account, or another choice taken meanwhile: nothing of this one applies.
    if (!self || !generation_.isCurrent(generation) || !syncConflict_) co_return;

    // Neither layout is given up before both are on disk.
    const QString backup = storagePath_ + QStringLiteral(".conflict-") + core::newUuidText() + QStringLiteral(".json");
    const core::FileResult written =
        core::writeFileAtomically(backup, conflictBackupBytes(snapshot(), remote), core::FilePrivacy::Private);
    if (!written) {
        fail(written.error);
        co_return;
    }
    if (!useLocal && remote.snapshot) apply(*remote.snapshot);
    revision_ = remote.revision;
    pendingSync_ = useLocal;
    setSyncConflict(false);
    writeCache();
    co_await synchronize();
}

void PocketStore::setResolvingConflict(bool resolving) {
    if (resolvingConflict_ == resolving) return;
    resolvingConflict_ = resolving;
    emit resolvingConflictChanged();
}

}  // namespace tavlo::pocket
