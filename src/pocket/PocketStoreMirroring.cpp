#include <QDir>
#include <QSet>

#include "core/Localization.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

QString parentFolder(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    return clean.left(clean.lastIndexOf(u'/'));
}

}  // namespace

void PocketStore::refreshFolderContents() {
    if (!fileFolders_) return;
    const PocketMachine here = machine();
    QList<PocketItem> changed = items_;
    QSet<QString> stillRemoved;
    QStringList undecodable;
    for (const PocketDrawer& drawer : drawers_) {
        QString folder;
        QStringList names;
        try {
            folder = fileFolders_->ensure(drawer.name);
            FolderListing listing = visibleEntries(folder);
            names = std::move(listing.names);
            for (const QString& name : std::as_const(listing.undecodable))
                undecodable.append(QStringLiteral("“%1”").arg(folder + u'/' + name));
        } catch (const FileError& failure) {
            // The changes of this pass were never published, so the items stay as they were.
            setError(core::localized("Zibo klasörü okunamadı: %1").arg(failure.description()));
            return;
        }
        QSet<QString> entries;
        entries.reserve(names.size());
        for (const QString& name : names) entries.insert(folder + u'/' + name);
        // A removed record's file that left the folder is forgotten: a file put there later is the user's anew.
        for (const QString& removed : std::as_const(removedFilePaths_)) {
            if (entries.contains(removed)) stillRemoved.insert(removed);
        }

        changed.removeIf([&](const PocketItem& item) {
            if (item.kind != PocketItem::Kind::File || item.drawer() != drawer.id) return false;
            const auto path = here.localPath(item);
            return path && parentFolder(*path) == folder && !entries.contains(*path);
        });

        QSet<QString> known;
        for (const PocketItem& item : changed) {
            if (item.drawer() != drawer.id) continue;
            if (const auto path = here.localPath(item)) known.insert(*path);
        }
        for (const QString& name : names) {
            const QString path = folder + u'/' + name;
            if (known.contains(path) || removedFilePaths_.contains(path)) continue;
            auto item = here.itemFromUrl(QUrl::fromLocalFile(path), services_.clock.now());
            if (!item) continue;
            item->drawerID = drawer.id;
            changed.append(*item);
            known.insert(path);
        }
    }
    if (changed != items_ || stillRemoved != removedFilePaths_) {
        const QSet<QString> earlierRemoved = std::exchange(removedFilePaths_, stillRemoved);
        if (!commitItems(std::move(changed))) {
            removedFilePaths_ = earlierRemoved;
            return;
        }
    }
    // Such a name cannot be reached through its decoded form, so its item could never be opened or moved.
    if (!undecodable.isEmpty())
        setError(core::localized("Adı geçerli bir metin olmayan dosyalar çekmecede gösterilemiyor; yeniden "
                                 "adlandırınca görünürler: %1")
                     .arg(undecodable.join(QStringLiteral(", "))));
}

std::optional<QString> PocketStore::drawerFolderFile(const PocketItem& item) const {
    const PocketDrawer* holder = drawer(item.drawer());
    if (!fileFolders_ || !holder || item.kind != PocketItem::Kind::File) return std::nullopt;
    const auto path = machine().localPath(item);
    if (!path || parentFolder(*path) != fileFolders_->directory(holder->name)) return std::nullopt;
    return path;
}

std::optional<QString> PocketStore::folderPath(const QString& drawerID) const {
    const PocketDrawer* found = drawer(drawerID);
    if (!fileFolders_ || !found) return std::nullopt;
    try {
        return fileFolders_->ensure(found->name);
    } catch (const FileError&) {
        // Only a reveal in the file manager asks; it simply has no folder to show.
        return std::nullopt;
    }
}

}  // namespace tavlo::pocket
