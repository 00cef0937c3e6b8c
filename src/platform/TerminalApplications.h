#pragma once

#include <QSet>
#include <QString>

#include "platform/ApplicationFolders.h"

namespace tavlo::platform {

// The window classes, lower-cased, that installed terminal emulators show:
// the StartupWMClass and the id (the file name without ".desktop") of every
// desktop entry whose Categories list TerminalEmulator. Read from the files
// at each call, so a terminal installed a moment ago counts.
QSet<QString> terminalWindowClasses(const ApplicationFolders& folders);

}  // namespace tavlo::platform
