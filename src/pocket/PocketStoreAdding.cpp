#include <QSet>

#include "core/Localization.h"
#include "platform/BackgroundWork.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {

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

    QSet<QString> seen;
    QList<PocketItem> kept;
    for (PocketItem& item : batch) {
        const QString key = item.key();
        if (seen.contains(key)) continue;
        seen.insert(key);
        kept.append(std::move(item));
    }
    if (kept.isEmpty()) return 0;

    const PocketMachine here = machine();
    QList<PocketFileMove> moves;
    QStringList failures;
    if (fileFolders_) {
        QString folder;
        try {
            folder = fileFolders_->ensure(targetDrawer->name);
        } catch (const FileError& failure) {
            setError(core::localized("Dosya taşınamadı: %1").arg(failure.description()));
            return 0;
        }
        // An item that cannot be placed is left out and named; the rest of the batch still comes in.
        QList<PocketItem> placed;
        for (PocketItem& item : kept) {
            if (const auto path = here.movablePath(item)) {
                try {
                    if (const auto move = fileFolders_->place(*path, folder, drawerNames())) {
                        moves.append(*move);
                        item.value = move->destination;
                        item.localLocations.reset();
                        item.fileDeviceID = here.deviceID;
                    }
                } catch (const FileError& failure) {
                    failures.append(core::localized("“%1” taşınamadı: %2").arg(item.title(), failure.description()));
                    continue;
                }
            }
            placed.append(std::move(item));
        }
        kept = std::move(placed);
        if (kept.isEmpty()) {
            setError(failures.join(u'\n'));
            return 0;
        }
    }

    QList<PocketItem> changed = items_;
    for (const PocketFileMove& move : moves) {
        for (PocketItem& item : changed) {
            if (here.localPath(item) != move.source) continue;
            item.value = move.destination;
            item.localLocations.reset();
        }
    }
    QSet<QString> keys;
    for (const PocketItem& item : kept) keys.insert(item.key());
    changed.removeIf([&](const PocketItem& item) { return item.drawer() == target && keys.contains(item.key()); });
    for (PocketItem& item : kept) item.drawerID = target;
    const int added = static_cast<int>(kept.size());
    setItems(kept + changed);

    if (!persist()) {
        setItems(earlier);
        rollback(moves);
        return 0;
    }
    if (!moves.isEmpty()) {
        QSet<QString> sources;
        for (const PocketFileMove& move : moves) sources.insert(move.source);
        lastFileMoves_ = moves;
        lastFileItems_.clear();
        for (const PocketItem& item : earlier) {
            const auto path = here.localPath(item);
            if (path && sources.contains(*path)) lastFileItems_.append(item);
        }
        setCanUndoFileMove(true);
    }
    // The items stand on complete copies; what could not be removed at the old places is only reported.
    if (const auto leftBehind = leftBehindText(moves)) failures.append(*leftBehind);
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
    QList<PocketItem> changed = items_;
    changed.removeIf([&](const PocketItem& item) { return item.id == id; });
    commitItems(std::move(changed));
}

void PocketStore::clear() {
    commitItems({});
}

}  // namespace tavlo::pocket
