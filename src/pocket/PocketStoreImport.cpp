#include <algorithm>

#include "launcher/Store.h"
#include "platform/FilePaths.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

// The drawer a launcher folder's shortcuts go to: the drawer of that name, else the default one.
QString targetDrawer(const QList<PocketDrawer>& drawers, const QString& group, const QString& fallback) {
    if (group == launcher::kDefaultFolder) return fallback;
    const auto named = std::find_if(drawers.cbegin(), drawers.cend(), [&group](const PocketDrawer& drawer) {
        return sameDrawerName(drawer.name, group);
    });
    return named == drawers.cend() ? fallback : named->id;
}

}  // namespace

void PocketStore::importShortcuts(const launcher::Store& launcher) {
    if (!storageReadable_ || !allowLegacyImport_) return;
    QSet<QString> folderNames = importedFolderNames_;
    QSet<QUuid> shortcutIDs = importedShortcutIDs_;

    QList<PocketDrawer> drawers = drawers_;
    for (const QString& name : launcher.folderNames()) {
        if (name == launcher::kDefaultFolder || folderNames.contains(name)) continue;
        const bool exists = std::any_of(drawers.cbegin(), drawers.cend(), [&name](const PocketDrawer& drawer) {
            return sameDrawerName(drawer.name, name);
        });
        if (!exists) drawers.append(PocketDrawer::named(name));
        folderNames.insert(name);
    }

    const PocketMachine here = machine();
    const QDateTime now = services_.clock.now();
    QList<PocketItem> items = items_;
    for (const launcher::Item& shortcut : launcher.items()) {
        if (shortcut.type == launcher::item_types::kSeparator || shortcutIDs.contains(shortcut.id) || !shortcut.value) {
            continue;
        }
        const QString target = targetDrawer(drawers, shortcut.groupName(), pocket::defaultDrawerID(drawers));
        const bool targetExists = std::any_of(drawers.cbegin(), drawers.cend(),
                                              [&target](const PocketDrawer& drawer) { return drawer.id == target; });
        if (!targetExists) continue;

        PocketItem item;
        item.id = shortcut.id;
        item.kind = shortcut.type == launcher::item_types::kUrl ? PocketItem::Kind::Url : PocketItem::Kind::File;
        item.value = *shortcut.value;
        if (shortcut.type == launcher::item_types::kApp) {
            if (const auto application = launcher.resolvedAppURL(*shortcut.value))
                item.value = application->toLocalFile();
        } else if (shortcut.type == launcher::item_types::kFile) {
            // The launcher writes home paths as "~/…"; a drawer item needs the real path.
            item.value = platform::expandLeadingTilde(item.value);
        }
        item.displayName = shortcut.name;
        item.addedAt = now;
        item.drawerID = target;
        if (item.kind == PocketItem::Kind::File) {
            item.fileDeviceID = here.deviceID;
            item.applicationID = here.applicationID(item.value);
        }
        const bool duplicate = std::any_of(items.cbegin(), items.cend(), [&item](const PocketItem& held) {
            return held.drawer() == item.drawer() && held.key() == item.key();
        });
        if (!duplicate) items.append(item);
        shortcutIDs.insert(shortcut.id);
    }

    if (drawers == drawers_ && items == items_ && shortcutIDs == importedShortcutIDs_ &&
        folderNames == importedFolderNames_) {
        return;
    }
    PocketSnapshot layout = snapshot();
    layout.drawers = std::move(drawers);
    layout.items = std::move(items);
    layout.importedShortcutIDs = QList<QUuid>(shortcutIDs.cbegin(), shortcutIDs.cend());
    layout.importedFolderNames = QStringList(folderNames.cbegin(), folderNames.cend());
    commit(layout);
}

}  // namespace tavlo::pocket
