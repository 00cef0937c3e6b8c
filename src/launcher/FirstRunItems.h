#pragma once

#include <QList>

#include "launcher/InstalledApplication.h"
#include "launcher/Item.h"

namespace tavlo::launcher {

// The launcher's first entries: the default web browser, a notes or text
// editor and the terminal emulator, chosen among the installed applications
// (in the order the folders were walked), each an "app" entry named as the
// catalogue names it and pointing at its desktop-file id. A role that no
// installed application fills is left out. Reads only the mimeapps.list files.
QList<Item> firstRunItems(const QList<InstalledApplication>& installed);

}  // namespace tavlo::launcher
