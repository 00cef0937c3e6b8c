#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/AtomicFile.h"
#include "core/StrictJson.h"
#include "pocket/DamagedDrawerFile.h"
#include "pocket/PocketLogging.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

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

AccountFileOpening PocketStore::openAccountFile(const QString& key) {
    storageReadable_ = true;
    storagePath_ = folderOf(legacyStoragePath_) + QStringLiteral("/workspaces/") + key + QStringLiteral(".json");
    removeStaleTemporaries();

    const std::optional<QString> owner = readMarker(accountOwnerMarkerPath());
    allowLegacyImport_ = !owner || *owner == key;
    AccountSyncState state;
    if (QFileInfo::exists(storagePath_)) {
        const std::optional<AccountSyncState> read = loadAccountFile();
        if (!read) return {AccountFileOpening::Refusal::unreadable, {}};
        state = *read;
    } else if (allowLegacyImport_) {
        const std::optional<AccountSyncState> imported = importLocalDrawer(owner.has_value(), key);
        if (!imported) return {AccountFileOpening::Refusal::localDrawerKept, {}};
        state = *imported;
    }
    settleFolderCreation();
    accountState_ = state;
    writeCache();
    return {AccountFileOpening::Refusal::none, state};
}

std::optional<AccountSyncState> PocketStore::loadAccountFile() {
    const std::optional<QByteArray> bytes = readWholeFile(storagePath_);
    if (bytes) {
        try {
            const PocketCache cache = cacheFromBytes(*bytes);
            std::optional<SalvagedSnapshot> settled = settledSnapshot(cache.snapshot);
            if (!settled) {
                apply(cache.snapshot);
                return AccountSyncState{cache.revision, cache.pending};
            }
            // Set right, the layout goes to the account as a change of this machine.
            const AccountSyncState settledState{cache.revision, true};
            if (keepWhatReads(std::move(*settled), settledState)) return settledState;
        } catch (const core::JsonDecodeError& failure) {
            qCWarning(lcPocket) << "The account's drawer file cannot be decoded:" << failure.message();
        }
        // What was lost may still be whole in the account: the salvaged layout meets the account's at the next
        // pass as a conflict, never writing over it unasked.
        const AccountSyncState salvagedState{AccountSyncState::kNoServerRevision, true};
        if (const std::optional<SalvagedSnapshot> salvaged = salvageCache(*bytes);
            salvaged && keepWhatReads(std::move(*salvaged), salvagedState))
            return salvagedState;
    } else {
        qCWarning(lcPocket) << "The account's drawer file cannot be read";
    }
    // An account file of another version, or one that cannot be read or moved aside, is kept as it is for the
    // user: nothing is written and no pass runs.
    storageReadable_ = false;
    tellNotice(DamagedDrawerFile::kNoticeSource, DamagedDrawerFile::accountFileKeptInPlaceNotice(storagePath_));
    return std::nullopt;
}

std::optional<AccountSyncState> PocketStore::importLocalDrawer(bool markerRead, const QString& key) {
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
        return std::nullopt;
    }
    // Paths recorded before machines were told apart belong to this one.
    const QString device = deviceID(services_.preferences, items_);
    QList<PocketItem> stamped = items_;
    for (PocketItem& item : stamped) {
        if (item.kind == PocketItem::Kind::File && !item.fileDeviceID) item.fileDeviceID = device;
    }
    setItems(std::move(stamped));
    return AccountSyncState{0, !items_.isEmpty() || drawers_.size() > 1};
}

void PocketStore::closeAccountFile() {
    accountState_.reset();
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
}

void PocketStore::applySynced(const std::optional<PocketSnapshot>& layout, AccountSyncState state) {
    if (layout) apply(*layout);
    accountState_ = state;
    writeCache();
}

}  // namespace tavlo::pocket
