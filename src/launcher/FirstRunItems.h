#pragma once

#include <QList>
#include <QStringList>

#include "launcher/ApplicationNames.h"
#include "launcher/Item.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::launcher {

// The launcher's first entries: the default web browser, a notes or text
// editor and the terminal emulator, each an "app" entry named as its desktop
// entry is named and pointing at its desktop-file id. A role that no
// installed application fills is left out.
QList<Item> firstRunItems(const platform::ApplicationFolders& folders,
                          const QStringList& languages = ApplicationNames::preferredLanguages());

}  // namespace tavlo::launcher
