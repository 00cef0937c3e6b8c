#include "pocket/PocketStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <utility>

#include "base/DataDirectory.h"
#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "core/Published.h"
#include "core/StrictJson.h"
#include "core/Uuid.h"
#include "pocket/DamagedDrawerFile.h"
#include "pocket/PocketCoding.h"
#include "pocket/PocketLogging.h"

namespace tavlo::pocket {
namespace {

const QStringList kSurfaces = {QStringLiteral("pocket"), QStringLiteral("notifications"),
                               QStringLiteral("conversation")};

// The program's own identifiers keep drawer folders in the home; other builds keep none.
bool bundleManagesFolders() {
    const std::string identifier = base::DeploymentConfig::current().bundleIdentifier();
    return identifier == "com.domren.tavlo" || identifier == "com.domren.velnar.local";
}

// The identifier of this user on this machine while none can be stored: the same on every start, told apart from
// other machines' by the system's machine id (hashed with the user's home, never sent as it is), else made for the run.
QString unstoredDeviceID() {
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty()) return core::newUuidText();
    static const QUuid kNamespace(QStringLiteral("{6b0e4c1a-93d2-4f57-8a5e-2c7d1f0b9e34}"));
    return core::uuidText(QUuid::createUuidV5(kNamespace, machine + '\n' + QDir::homePath().toUtf8()));
}

}  // namespace

PocketStoreServices PocketStoreServices::forProcess() {
    PocketLibrary& library = PocketWindow::shared();
    return {PocketStore::defaultStoragePath(),
            std::nullopt,
            core::Preferences::shared(),
            core::processClock(),
            core::processScheduler(),
            platform::ApplicationFolders::fromEnvironment(),
            library,
            FileMover()};
}

PocketStore& PocketStore::shared() {
    static PocketStore* store = [] {
        auto* made = new PocketStore(PocketStoreServices::forProcess());
        // The local drawer belongs to an account: it is neither shown nor written until that account connects.
        if (QFileInfo::exists(made->accountOwnerMarkerPath())) made->disconnect();
        return made;
    }();
    return *store;
}

PocketStore::PocketStore(PocketStoreServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      storagePath_(services_.storagePath),
      legacyStoragePath_(services_.storagePath) {
    for (const auto& [told, tells] :
         {std::pair{&DrawerSync::statusChanged, &PocketStore::syncStatusChanged},
          std::pair{&DrawerSync::conflictChanged, &PocketStore::syncConflictChanged},
          std::pair{&DrawerSync::syncingChanged, &PocketStore::syncingChanged},
          std::pair{&DrawerSync::resolvingConflictChanged, &PocketStore::resolvingConflictChanged}})
        QObject::connect(&sync_, told, this, tells);
    const auto root = services_.managedRoot ? services_.managedRoot : defaultManagedRoot();
    if (root) fileFolders_.emplace(*root, services_.mover);
    load();
    settleFolderCreation();
}

DrawerFolderCreation PocketStore::folderCreation() const {
    return DrawerFolderCreation(storagePath_ + QStringLiteral(".new-drawer"));
}

void PocketStore::removeStaleTemporaries() const {
    core::removeStaleTemporaries(storagePath_);
    folderCreation().removeStaleTemporaries();
}

void PocketStore::settleFolderCreation() {
    // Without the drawers read, no folder can be told unrecorded.
    if (!fileFolders_ || !storageReadable_) return;
    folderCreation().settle([this](const QString& folder) {
        if (!folder.startsWith(fileFolders_->root() + u'/')) return true;
        return std::any_of(drawers_.cbegin(), drawers_.cend(), [&](const PocketDrawer& recorded) {
            return fileFolders_->directory(recorded.name) == folder;
        });
    });
}

QString PocketStore::defaultStoragePath() {
    const auto folder = base::dataDirectory();
    const QString base = folder ? QString::fromStdString(folder->string()) : QDir::currentPath();
    return base + QStringLiteral("/pocket.json");
}

std::optional<QString> PocketStore::defaultManagedRoot() {
    if (!bundleManagesFolders()) return std::nullopt;
    return QDir::homePath() + QStringLiteral("/Zibo");
}

QString PocketStore::deviceID(core::Preferences& preferences, const QList<PocketItem>& recorded) {
    if (const auto stored = deviceIDPreference.stored(preferences)) return *stored;
    // Settings that cannot take it must not make every call, and every start, another machine: the items made
    // meanwhile would all be another machine's, and the drawer folders' files would come in again each pass.
    static const QString unstored = unstoredDeviceID();
    // Once the settings take one, it is the one the items were recorded with meanwhile, in this run or an earlier
    // one; a machine that never went without one gets a random one.
    const bool recordedUnstored = std::any_of(recorded.cbegin(), recorded.cend(), [](const PocketItem& item) {
        return item.fileDeviceID == unstored || (item.localLocations && item.localLocations->contains(unstored));
    });
    const QString made = recordedUnstored ? unstored : core::newUuidText();
    if (deviceIDPreference.write(preferences, made)) return made;
    static bool told = false;
    if (!std::exchange(told, true))
        qCWarning(lcPocket)
            << "The machine's identifier could not be stored; one made of this user and machine is used";
    return unstored;
}

PocketMachine PocketStore::machine() const {
    return {deviceID(services_.preferences, items_), services_.applications};
}

QString PocketStore::defaultDrawerID() const {
    return pocket::defaultDrawerID(drawers_);
}

// --- files

void PocketStore::load() {
    removeStaleTemporaries();
    if (!QFileInfo::exists(storagePath_)) return;
    QFile file(storagePath_);
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        bytes = file.readAll();
        readable = file.error() == QFileDevice::NoError;
    }
    if (readable) {
        try {
            const PocketSnapshot stored = snapshotFromBytes(bytes);
            if (stored.version == PocketSnapshot::kVersion) {
                std::optional<SalvagedSnapshot> settled = settledSnapshot(stored);
                if (!settled) {
                    apply(stored);
                    return;
                }
                // Set right, the layout is written at once; the file as it was is kept as a damaged one is.
                if (keepWhatReads(std::move(*settled))) return;
            }
        } catch (const core::JsonDecodeError&) {
            // Perhaps the older form, a bare list of items.
        }
        try {
            QList<PocketItem> items = itemListFromBytes(bytes);
            const QString backup = storagePath_ + QStringLiteral(".v1-backup");
            const bool backedUp =
                QFileInfo::exists(backup) || core::writeFileAtomically(backup, bytes, core::FilePrivacy::Private);
            if (backedUp) {
                setItems(std::move(items));
                return;
            }
        } catch (const core::JsonDecodeError& failure) {
            qCWarning(lcPocket) << "The drawer file cannot be read:" << failure.message();
        }
        if (const std::optional<SalvagedSnapshot> salvaged = salvageSnapshot(bytes);
            salvaged && keepWhatReads(std::move(*salvaged)))
            return;
    }
    setError(core::localized("Çekmece okunamadı. Mevcut kayıt dosyası korundu."));
    tellNotice(DamagedDrawerFile::kNoticeSource, writtenByNewerVersion(bytes)
                                                     ? DamagedDrawerFile::newerVersionNotice(storagePath_)
                                                     : DamagedDrawerFile::keptInPlaceNotice(storagePath_));
    storageReadable_ = false;
}

bool PocketStore::keepWhatReads(SalvagedSnapshot salvaged, std::optional<AccountSyncState> account) {
    const std::optional<DamagedDrawerFile> damaged = DamagedDrawerFile::setAside(storagePath_, std::move(salvaged));
    if (!damaged) return false;
    // What was kept is on disk before anything of it is shown: a write that fails (a full disk) puts the file as
    // it was back in its place, to be read again at the next start, rather than leave no drawer file at all.
    const PocketSnapshot& layout = damaged->salvaged().snapshot;
    const QByteArray bytes =
        account ? cacheBytes({layout, account->revision, account->pending}) : snapshotBytes(layout);
    if (const core::FileResult written = core::writeFileAtomically(storagePath_, bytes, core::FilePrivacy::Private);
        !written) {
        qCWarning(lcPocket) << "What reads of the damaged drawer file cannot be written:" << written.error;
        if (const core::FileResult back = core::moveAside(damaged->copyPath(), storagePath_); !back)
            qCWarning(lcPocket) << "The damaged drawer file stays at" << damaged->copyPath() << back.error;
        return false;
    }
    apply(layout);
    // The file existed, so the one-time import had its turn; what it brought may be among the kept items.
    allowLegacyImport_ = false;
    tellNotice(DamagedDrawerFile::kNoticeSource, damaged->notice());
    return true;
}

PocketSnapshot PocketStore::snapshot() const {
    PocketSnapshot snapshot;
    snapshot.drawers = drawers_;
    snapshot.items = items_;
    snapshot.importedShortcutIDs = QList<QUuid>(importedShortcutIDs_.cbegin(), importedShortcutIDs_.cend());
    snapshot.importedFolderNames = QStringList(importedFolderNames_.cbegin(), importedFolderNames_.cend());
    if (!drawers_.isEmpty()) snapshot.selectedFolder = selectedFolder_;
    snapshot.selectedSurface = selectedSurface_;
    if (!removedFilePaths_.isEmpty())
        snapshot.removedFilePaths = QStringList(removedFilePaths_.cbegin(), removedFilePaths_.cend());
    snapshot.unknownMembers = unknownMembers_;
    return snapshot;
}

void PocketStore::apply(const PocketSnapshot& snapshot) {
    setDrawers(snapshot.drawers);
    setItems(snapshot.items);
    const auto ids = snapshot.importedShortcutIDs.value_or(QList<QUuid>());
    importedShortcutIDs_ = QSet<QUuid>(ids.cbegin(), ids.cend());
    const auto names = snapshot.importedFolderNames.value_or(QStringList());
    importedFolderNames_ = QSet<QString>(names.cbegin(), names.cend());
    const auto removed = snapshot.removedFilePaths.value_or(QStringList());
    removedFilePaths_ = QSet<QString>(removed.cbegin(), removed.cend());
    unknownMembers_ = snapshot.unknownMembers;
    const bool known = snapshot.selectedFolder && drawer(*snapshot.selectedFolder);
    setSelectedFolder(known ? *snapshot.selectedFolder : defaultDrawerID());
    setSelectedSurface(snapshot.selectedSurface.value_or(QStringLiteral("pocket")));
}

bool PocketStore::persist() {
    if (!writeChange(snapshot())) return false;
    emit changeWritten();
    return true;
}

bool PocketStore::writeChange(const PocketSnapshot& layout) {
    if (!storageReadable_) {
        setError(core::localized("Mevcut çekmece okunamadığı için üzerine yazılmadı."));
        return false;
    }
    // A change written to the account's file waits there for the sync to take it.
    const std::optional<AccountSyncState> earlier = accountState_;
    if (accountState_) accountState_->pending = true;
    if (!writeCache(layout)) {
        accountState_ = earlier;
        return false;
    }
    setError(std::nullopt);
    return true;
}

bool PocketStore::writeCache() {
    return writeCache(snapshot());
}

bool PocketStore::writeCache(const PocketSnapshot& layout) {
    if (!storageReadable_) return false;
    const QByteArray bytes =
        accountState_ ? cacheBytes({layout, accountState_->revision, accountState_->pending}) : snapshotBytes(layout);
    const core::FileResult written = core::writeFileAtomically(storagePath_, bytes, core::FilePrivacy::Private);
    if (written) return true;
    qCWarning(lcPocket) << "The drawer file cannot be written:" << written.error;
    setError(core::localized("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
    return false;
}

// --- selections and links

void PocketStore::remember(const std::optional<QString>& folder, const std::optional<QString>& surface) {
    if (folder && drawer(*folder) && *folder != selectedFolder_) {
        setSelectedFolder(*folder);
        persist();
    }
    if (surface && kSurfaces.contains(*surface) && *surface != selectedSurface_) {
        setSelectedSurface(*surface);
        persist();
    }
}

void PocketStore::relink(const PocketItem& item, const QUrl& file) {
    const qsizetype index = indexOfItem(item.id);
    if (index < 0 || item.kind != PocketItem::Kind::File) return;
    QList<PocketItem> changed = items_;
    QMap<QString, QString> locations = changed[index].localLocations.value_or(QMap<QString, QString>());
    locations.insert(deviceID(services_.preferences, items_), file.toLocalFile());
    changed[index].localLocations = locations;
    commitItems(std::move(changed));
}

bool PocketStore::commitItems(QList<PocketItem> changed) {
    PocketSnapshot layout = snapshot();
    layout.items = std::move(changed);
    return commit(layout);
}

bool PocketStore::commit(const PocketSnapshot& layout) {
    if (!writeChange(layout)) return false;
    apply(layout);
    emit changeWritten();
    return true;
}

// --- lookups

const PocketDrawer* PocketStore::drawer(const QString& id) const {
    for (const PocketDrawer& candidate : drawers_) {
        if (candidate.id == id) return &candidate;
    }
    return nullptr;
}

QStringList PocketStore::drawerNames() const {
    QStringList names;
    for (const PocketDrawer& candidate : drawers_) names.append(candidate.name);
    return names;
}

qsizetype PocketStore::indexOfItem(const QUuid& id) const {
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (items_.at(i).id == id) return i;
    }
    return -1;
}

// --- published state

void PocketStore::setError(const std::optional<QString>& error) {
    changeMessages([&](DrawerMessages& messages) { messages.setError(error); });
}

std::optional<QString> PocketStore::errorLine() const {
    return messages_.line();
}

void PocketStore::tellNotice(const QString& source, const QString& text) {
    changeMessages([&](DrawerMessages& messages) { messages.tell(source, text); });
}

void PocketStore::withdrawNotice(const QString& source) {
    changeMessages([&](DrawerMessages& messages) { messages.withdraw(source); });
}

void PocketStore::dismissErrorLine() {
    changeMessages([](DrawerMessages& messages) { messages.clearNotices(); });
    setError(std::nullopt);
}

void PocketStore::changeMessages(const std::function<void(DrawerMessages&)>& change) {
    DrawerMessages changed = messages_;
    change(changed);
    core::publish(*this, messages_, std::move(changed), &PocketStore::errorChanged);
}

void PocketStore::setDrawers(QList<PocketDrawer> drawers) {
    core::publish(*this, drawers_, std::move(drawers), &PocketStore::drawersChanged);
}

void PocketStore::setItems(QList<PocketItem> items) {
    core::publish(*this, items_, std::move(items), &PocketStore::itemsChanged);
}

void PocketStore::setPendingItems(QList<PocketItem> items) {
    core::publish(*this, pendingItems_, std::move(items), &PocketStore::pendingItemsChanged);
}

void PocketStore::setCanUndoFileMove(bool can) {
    core::publish(*this, canUndoFileMove_, can, &PocketStore::canUndoFileMoveChanged);
}

void PocketStore::setSelectedFolder(const QString& id) {
    core::publish(*this, selectedFolder_, id, &PocketStore::selectedFolderChanged);
}

void PocketStore::setSelectedSurface(const QString& surface) {
    core::publish(*this, selectedSurface_, surface, &PocketStore::selectedSurfaceChanged);
}

void PocketStore::clearUndoRecord() {
    lastFileMoves_.clear();
    lastFileItems_.clear();
    setCanUndoFileMove(false);
}

}  // namespace tavlo::pocket
