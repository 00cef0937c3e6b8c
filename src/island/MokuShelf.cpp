#include "island/MokuShelf.h"

#include <QFileInfo>
#include <QMimeData>

#include "core/Preferences.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"

namespace tavlo::island {

MokuShelf& MokuShelf::shared() {
    static auto* shelf = new MokuShelf(core::Preferences::shared(), pocket::PocketStore::shared());
    return *shelf;
}

MokuShelf::MokuShelf(core::Preferences& preferences, pocket::PocketStore& pocket, QObject* parent)
    : QObject(parent), preferences_(preferences), pocket_(pocket) {
    for (const QString& path : storageKey.read(preferences_)) {
        if (QFileInfo::exists(path)) items_.append({QUrl::fromLocalFile(path)});
    }
}

int MokuShelf::add(const QList<QUrl>& urls) {
    const QList<MokuShelfItem> before = items_;
    QList<MokuShelfItem> accepted;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const MokuShelfItem item{url};
        if (before.contains(item)) continue;
        accepted.append(item);
    }
    items_ = accepted + items_;
    if (items_.size() > maxItems) items_.resize(maxItems);
    save();
    return static_cast<int>(accepted.size());
}

void MokuShelf::remove(const MokuShelfItem& item) {
    items_.removeAll(item);
    save();
}

void MokuShelf::clear() {
    items_.clear();
    save();
}

int MokuShelf::saveToPocket(const QList<MokuShelfItem>& items) {
    // The items travel as a private drop, read the way any other drop of file URLs is read.
    QMimeData drop;
    QList<QUrl> urls;
    for (const MokuShelfItem& item : items) urls.append(item.url);
    drop.setUrls(urls);
    const std::optional<pocket::PocketDrop> read = pocket::PocketDrop::read(drop);
    return read ? pocket_.add(*read, drawerID) : 0;
}

void MokuShelf::save() {
    QStringList paths;
    for (const MokuShelfItem& item : items_) paths.append(item.url.toLocalFile());
    storageKey.write(preferences_, paths);
    emit itemsChanged();
}

}  // namespace tavlo::island
