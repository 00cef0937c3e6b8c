#include <QSet>

#include "core/Localization.h"
#include "platform/BackgroundWork.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {

namespace {

// The batch with each item once, in its first place.
QList<PocketItem> withoutRepeats(QList<PocketItem> batch) {
    QSet<QString> seen;
    QList<PocketItem> kept;
    for (PocketItem& item : batch) {
        const QString key = item.key();
        if (seen.contains(key)) continue;
        seen.insert(key);
        kept.append(std::move(item));
    }
    return kept;
}

// The items of a batch that came in, the file moves that placed them and what could not be placed.
struct FilePlacement {
    QList<PocketItem> items;
    QList<PocketFileMove> moves;
    QStringList failures;
};

// Moves each movable file into the drawer's folder. An item that cannot be placed is left out and named; the
// rest of the batch still comes in. Throws FileError when the drawer's folder itself cannot be made.
FilePlacement placeFiles(QList<PocketItem> batch, const PocketFileFolders& folders, const QString& drawerName,
                         const QStringList& drawerNames, const PocketMachine& here) {
    const QString folder = folders.ensure(drawerName);
    FilePlacement placement;
    for (PocketItem& item : batch) {
        if (const auto path = here.movablePath(item)) {
            try {
                if (const auto move = folders.place(*path, folder, drawerNames)) {
                    placement.moves.append(*move);
                    item.value = move->destination;
                    item.localLocations.reset();
                    item.fileDeviceID = here.deviceID;
                }
            } catch (const FileError& failure) {
                placement.failures.append(
                    core::localized("“%1” taşınamadı: %2").arg(item.title(), failure.description()));
                continue;
            }
        }
        placement.items.append(std::move(item));
    }
    return placement;
}

// The drawer's list with the added items first: earlier items follow their moved files, and an earlier copy of
// an added item in the same drawer gives way to it.
QList<PocketItem> itemsWithAdded(QList<PocketItem> items, QList<PocketItem> added, const QString& drawerID,
                                 const QList<PocketFileMove>& moves, const PocketMachine& here) {
    for (const PocketFileMove& move : moves) {
        for (PocketItem& item : items) {
            if (here.localPath(item) != move.source) continue;
            item.value = move.destination;
            item.localLocations.reset();
        }
    }
    // A thing the drawer already holds comes to the top again under the name the user gave it, so dropping
    // ~/Desktop/vim.desktop again does not rename "Vim" to "vim.desktop".
    QHash<QString, PocketItem*> addedByKey;
    for (PocketItem& item : added) {
        item.drawerID = drawerID;
        addedByKey.insert(item.key(), &item);
    }
    items.removeIf([&](const PocketItem& item) {
        if (item.drawer() != drawerID || !addedByKey.contains(item.key())) return false;
        addedByKey.value(item.key())->displayName = item.displayName;
        return true;
    });
    return added + items;
}

// The earlier items whose files the moves took, as they were: an undo puts them back.
QList<PocketItem> movedItems(const QList<PocketItem>& earlier, const QList<PocketFileMove>& moves,
                             const PocketMachine& here) {
    QSet<QString> sources;
    for (const PocketFileMove& move : moves) sources.insert(move.source);
    QList<PocketItem> moved;
    for (const PocketItem& item : earlier) {
        const auto path = here.localPath(item);
        if (path && sources.contains(*path)) moved.append(item);
    }
    return moved;
}

}  // namespace

int PocketStore::add(const QList<QUrl>& urls, const QString& drawerID) {
    const PocketMachine here = machine();
    QList<PocketItem> batch;
    for (const QUrl& url : urls) {
        if (auto item = here.itemFromUrl(url, services_.clock.now())) batch.append(*item);
    }
    return addItems(std::move(batch), drawerID);
}

int PocketStore::add(const QString& text, const QString& drawerID) {
    QList<PocketItem> batch;
    if (auto item = machine().itemFromText(text, services_.clock.now())) batch.append(*item);
    return addItems(std::move(batch), drawerID);
}

int PocketStore::add(const PocketDrop& drop, const QString& drawerID) {
    if (const auto* text = std::get_if<QString>(&drop.payload)) return add(*text, drawerID);
    return add(std::get<QList<QUrl>>(drop.payload), drawerID);
}

int PocketStore::addItems(QList<PocketItem> batch, const QString& requested) {
    QString target = requested;
    if (!drawer(requested)) {
        if (requested != kInboxDrawerID) {
            setError(core::localized("Bu klasör artık yok. Başka bir klasör seç."));
            return 0;
        }
        target = defaultDrawerID();
    }
    const PocketDrawer* targetDrawer = drawer(target);
    if (!targetDrawer) {
        setError(core::localized("Önce bir klasör oluştur, ardından öğeni ekle."));
        return 0;
    }
    const QList<PocketItem> earlier = items_;
    FilePlacement placement{withoutRepeats(std::move(batch)), {}, {}};
    if (placement.items.isEmpty()) return 0;
    const PocketMachine here = machine();
    if (fileFolders_) {
        try {
            placement = placeFiles(std::move(placement.items), *fileFolders_, targetDrawer->name, drawerNames(), here);
        } catch (const FileError& failure) {
            setError(core::localized("Dosya taşınamadı: %1").arg(failure.description()));
            return 0;
        }
        if (placement.items.isEmpty()) {
            setError(placement.failures.join(u'\n'));
            return 0;
        }
    }

    const int added = static_cast<int>(placement.items.size());
    // A file added again is listed again.
    const QSet<QString> earlierRemoved = removedFilePaths_;
    for (const PocketItem& item : std::as_const(placement.items)) {
        if (const auto path = here.localPath(item)) removedFilePaths_.remove(*path);
    }
    if (!commitItems(itemsWithAdded(items_, std::move(placement.items), target, placement.moves, here))) {
        removedFilePaths_ = earlierRemoved;
        rollback(placement.moves);
        return 0;
    }
    if (!placement.moves.isEmpty()) {
        lastFileMoves_ = placement.moves;
        lastFileItems_ = movedItems(earlier, placement.moves, here);
        setCanUndoFileMove(true);
    }
    // The items stand on complete copies; what could not be removed at the old places is only reported.
    QStringList& failures = placement.failures;
    if (const auto leftBehind = leftBehindText(placement.moves)) failures.append(*leftBehind);
    setError(failures.isEmpty() ? std::nullopt : std::optional<QString>(failures.join(u'\n')));
    return added;
}

bool PocketStore::acceptDrop(const QMimeData& data, const std::optional<QString>& drawerID) {
    if (const auto dragged = draggedItemID(data)) {
        services_.scheduler.nextTurn(this, [this, id = *dragged, drawerID] {
            const qsizetype index = indexOfItem(id);
            if (index >= 0) move(items_.at(index), drawerID.value_or(kInboxDrawerID));
            addGathered({}, drawerID);
        });
        return true;
    }
    QList<QUrl> urls;
    for (const QUrl& url : data.urls()) {
        if (url.isValid()) urls.append(url);
    }
    const bool offersText = data.hasText() || data.hasFormat(QString::fromLatin1(kUtf8TextType));
    if (urls.isEmpty() && !offersText) return false;

    // Reading the identifier stays on the main thread; the items are made on a worker.
    const QString text = urls.isEmpty() ? data.text() : QString();
    const PocketMachine here = machine();
    const QDateTime now = services_.clock.now();
    platform::runInBackground(
        this,
        [here, urls, text, now] {
            QList<PocketItem> gathered;
            for (const QUrl& url : urls) {
                if (auto item = here.itemFromUrl(url, now)) gathered.append(*item);
            }
            if (urls.isEmpty()) {
                if (auto item = here.itemFromText(text, now)) gathered.append(*item);
            }
            return gathered;
        },
        [this, drawerID](const QList<PocketItem>& gathered) { addGathered(gathered, drawerID); });
    return true;
}

void PocketStore::addGathered(const QList<PocketItem>& gathered, const std::optional<QString>& drawerID) {
    if (drawerID) {
        addItems(gathered, *drawerID);
        return;
    }
    if (gathered.isEmpty()) return;
    setPendingItems(pendingItems_ + gathered);
    services_.library.show();
}

void PocketStore::finishDrop(const QString& drawerID) {
    if (addItems(pendingItems_, drawerID) > 0) setPendingItems({});
}

void PocketStore::discardPendingItems() {
    setPendingItems({});
}

void PocketStore::update(const PocketItem& item, const std::optional<QString>& text,
                         const std::optional<bool>& pinned) {
    const qsizetype index = indexOfItem(item.id);
    if (index < 0) return;
    QList<PocketItem> changed = items_;
    if (text && item.kind == PocketItem::Kind::Text) {
        changed[index].value = *text;
        changed[index].displayName.reset();
    }
    if (pinned) changed[index].pinned = *pinned;
    commitItems(std::move(changed));
}

void PocketStore::remove(const QUuid& id) {
    const qsizetype index = indexOfItem(id);
    const std::optional<QString> leftInFolder = index >= 0 ? drawerFolderFile(items_.at(index)) : std::nullopt;
    QList<PocketItem> changed = items_;
    changed.removeIf([&](const PocketItem& item) { return item.id == id; });
    if (leftInFolder) removedFilePaths_.insert(*leftInFolder);
    if (!commitItems(std::move(changed))) {
        if (leftInFolder) removedFilePaths_.remove(*leftInFolder);
        return;
    }
    if (leftInFolder)
        tellNotice(kRemovedRecordSource,
                   core::localized("Kayıt kaldırıldı; dosya silinmedi, %1 konumunda duruyor.").arg(*leftInFolder));
}

void PocketStore::clear() {
    commitItems({});
}

}  // namespace tavlo::pocket
