#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace tavlo::platform {

// A running program that shows windows on the desktop.
struct DesktopApplication {
    qint64 pid = 0;
    // What names the program whatever its windows say: its executable's file name.
    QString identifier;
    // What the user sees it called: its window class, else the identifier.
    QString name;
};

// One on-screen window of a program.
struct ApplicationWindow {
    quint32 id = 0;
    QRect bounds;  // global desktop coordinates
};

// The programs behind the desktop's windows.
class DesktopApplications {
public:
    virtual ~DesktopApplications() = default;
    // Nothing when no such process runs.
    virtual std::optional<DesktopApplication> application(qint64 pid) const = 0;
    // The process of the active window.
    virtual std::optional<qint64> frontmost() const = 0;
    // The process's frontmost ordinary on-screen window.
    virtual std::optional<ApplicationWindow> frontWindow(qint64 pid) const = 0;
    // Raises and focuses the process's topmost window.
    virtual void activate(qint64 pid) = 0;
};

}  // namespace tavlo::platform
