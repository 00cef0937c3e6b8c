#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "core/OneShot.h"

namespace tavlo::assistant::tools {

// Applications the screen tools treat specially, by the window class that
// names an application on this desktop (compared without letter case).
// Password managers: their windows are never read.
const QSet<QString>& privateApplications();
// Terminals: the assistant never acts in them. Besides these, any window
// class that an installed desktop entry of a terminal emulator names is one.
const QSet<QString>& terminals();

bool isPrivateApplication(const QString& applicationClass);
bool isTerminal(const QString& applicationClass);
// Whether any of the classes is a terminal's, worked out on the thread pool and
// answered on the main thread: it reads every installed desktop entry, which
// takes far longer than a frame.
core::OneShot<bool> anyTerminal(QStringList applicationClasses);

}  // namespace tavlo::assistant::tools
