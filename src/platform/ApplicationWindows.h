#pragma once

#include <QString>
#include <QStringList>

#include "platform/DesktopEntry.h"

namespace tavlo::platform {

// What tells that a window belongs to the application of a desktop entry.
struct ApplicationIdentity {
    QString desktopId;             // the file name without ".desktop"
    QString startupWmClass;        // StartupWMClass, when the entry names one
    QString programName;           // the command's program, as written
    QString programPath;           // the program found on disk, links resolved
    QStringList programArguments;  // the command's arguments after the program
};

// The owner of a window as the window system reports it.
struct WindowOwner {
    QString instance;        // WM_CLASS instance
    QString windowClass;     // WM_CLASS class
    QString executablePath;  // the owning process's program, links resolved
    QStringList arguments;   // the owning process's arguments after the program
};

// The owner of a window with the given class, read from /proc for a process id above 0.
WindowOwner windowOwner(const QString& instance, const QString& windowClass, qint64 pid);

ApplicationIdentity applicationIdentity(const DesktopEntry& entry, const QString& desktopFilePath,
                                        const QStringList& command);

// An entry that names its window class is matched by that alone; otherwise a
// window class equal to the desktop id or to the program's name, in any
// letter case, or a window of a process running the program with the
// command's arguments first, matches. The program's name counts only when the
// program is no interpreter or runner ("python3", "wine", "env"): then only
// the arguments tell two of its programs apart ("python3 a.py" and "python3 b.py").
bool windowBelongsTo(const WindowOwner& owner, const ApplicationIdentity& identity);

}  // namespace tavlo::platform
