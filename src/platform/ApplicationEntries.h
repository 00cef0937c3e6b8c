#pragma once

#include <QString>
#include <QStringList>

#include "platform/DesktopEntry.h"

namespace tavlo::platform {

// The desktops named in $XDG_CURRENT_DESKTOP, for OnlyShowIn and NotShowIn.
QStringList currentDesktops();

// Whether the entry is an application a user launches from a menu: of type
// Application with a name and a command whose program is installed (or, with
// no command, D-Bus activation), neither NoDisplay nor Hidden, its TryExec
// program installed, and shown in one of the current desktops.
bool isUserFacing(const DesktopEntry& entry, const QStringList& desktops);

// Desktop-file ids the user's mimeapps.list files name as default
// applications for the MIME type, most preferred first.
QStringList defaultApplicationIds(const QString& mimeType, const QStringList& desktops);

}  // namespace tavlo::platform
