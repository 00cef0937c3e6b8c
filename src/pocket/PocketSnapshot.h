#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

#include "pocket/PocketDrawer.h"
#include "pocket/PocketItem.h"

namespace tavlo::pocket {

// The drawer layout as the drawer file keeps it (and as the account's
// workspace will carry it): drawers, items, the launcher import's bookkeeping
// and the user's last selections.
struct PocketSnapshot {
    static constexpr qint64 kVersion = 2;

    qint64 version = kVersion;
    QList<PocketDrawer> drawers;
    QList<PocketItem> items;
    std::optional<QList<QUuid>> importedShortcutIDs;
    std::optional<QStringList> importedFolderNames;
    std::optional<QString> selectedFolder;
    std::optional<QString> selectedSurface;
    // Files left in a drawer folder whose records the user removed: the folder's refresh does not list them again.
    std::optional<QStringList> removedFilePaths;
    // Members this version does not know, as read, written back so that a newer version's loses nothing here.
    QJsonObject unknownMembers;

    friend bool operator==(const PocketSnapshot&, const PocketSnapshot&) = default;
};

}  // namespace tavlo::pocket
