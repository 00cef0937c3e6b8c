#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringList>

#include "launcher/Item.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::onboarding::welcome {

// Which installed applications the drawer step offers for a search. An
// application is offered when its desktop entry, with links resolved, lies in
// an XDG applications folder (or in a flatpak installation, whose exports are
// links into it), still exists and is a valid application entry that is
// neither hidden (a deleted entry) nor kept off menus (a background program);
// the first entry of each desktop-file id claims it, before the search is
// asked. The offered entries are sorted by name as the file manager sorts.
class FavoriteChoices {
public:
    // `flatpakRoots` are the installations whose "app" folders exports link into.
    FavoriteChoices(platform::ApplicationFolders folders, QStringList flatpakRoots);
    // The XDG folders of the environment and the system's and user's flatpak installations.
    static FavoriteChoices fromEnvironment();

    // Items unchanged, in offered order. Each entry file is read again only
    // when its modification time changes.
    QList<launcher::Item> offered(const QList<launcher::Item>& catalogue, const QString& search);

private:
    struct Verdict {
        QDateTime modified;
        bool offerable = false;
    };

    // The applications folders as named and with links resolved, in precedence order, each ending in "/".
    // Taken afresh at each offer: a folder's links may change between offers.
    QStringList folderRoots() const;
    static bool inFolder(const QStringList& roots, const QString& resolved);
    bool inFlatpak(const QString& resolved) const;
    QString key(const QStringList& roots, const QString& asFound, const QString& resolved) const;
    bool offerable(const QFileInfo& resolved);
    // Names in lower case, kept: the search asks again at every keystroke.
    const QString& lowered(const QString& name);

    platform::ApplicationFolders folders_;
    QStringList flatpakApps_;
    QHash<QString, Verdict> verdicts_;
    QHash<QString, QString> lowered_;
};

}  // namespace tavlo::onboarding::welcome
