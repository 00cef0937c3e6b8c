#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/ApplicationFolders.h"
#include "platform/DesktopEntry.h"

namespace tavlo::platform {

// The desktops named in $XDG_CURRENT_DESKTOP, for OnlyShowIn and NotShowIn.
QStringList currentDesktops();

// Whether the entry is an application that can start: of type Application
// with a command whose program is installed (or, with no command, D-Bus
// activation), not Hidden, and its TryExec program installed.
bool canStart(const DesktopEntry& entry);

// Whether the entry is an application a user launches from a menu: one that
// can start, with a name, not NoDisplay, and shown in one of the current desktops.
bool isUserFacing(const DesktopEntry& entry, const QStringList& desktops);

// Desktop-file ids the user's mimeapps.list files name as default
// applications for the MIME type, most preferred first.
QStringList defaultApplicationIds(const QString& mimeType, const QStringList& desktops);

// What the applications folders and the user's mimeapps.list files held when
// read: all that the opener of a type is chosen from.
struct ApplicationAssociations {
    // The mimeapps.list files found, in the order they rule.
    QList<DesktopEntry> lists;
    // Each entry of the folders once per id, with the types its MimeType names.
    QList<QPair<ApplicationFile, QStringList>> declaring;
    // The entries of the folders as parsed, by path.
    QHash<QString, DesktopEntry> entries;

    static ApplicationAssociations read(const ApplicationFolders& folders, const QStringList& desktops);
};

// The folders the mimeapps.list files are looked for in, in the order they rule.
QStringList associationFolders();

// The applications that open the MIME type, in the order the desktop (GLib)
// tries them: the defaults the mimeapps.list files name for the type, then
// for each type it is a kind of ("text/x-csrc" is a "text/plain"); then, type
// by type, the added associations and the entries whose MimeType lists it,
// leaving out what the Removed Associations name. Only entries that can start
// now are kept, each once.
QList<ApplicationFile> handlersOf(const QString& mimeType, const ApplicationFolders& folders,
                                  const ApplicationAssociations& associations);

}  // namespace tavlo::platform
