#pragma once

#include <QString>
#include <optional>

namespace tavlo::platform {

// A running program that shows windows on the desktop.
struct DesktopApplication {
    qint64 pid = 0;
    // The class of its windows (WM_CLASS), which names the application; empty
    // while it shows no window.
    QString applicationClass;
};

// What keeps a program's window from taking the user's input now.
struct WindowBlock {
    enum class Kind {
        None,
        // The window is not on screen: closed, hidden or minimised.
        NotShown,
        // Another window of the program is modal: the program takes input only there.
        Modal,
    };
    Kind kind = Kind::None;
    // The modal window's title.
    QString title{};
};

// The programs behind the desktop's windows.
class DesktopApplications {
public:
    virtual ~DesktopApplications() = default;
    // Nothing when no such process runs.
    virtual std::optional<DesktopApplication> application(qint64 pid) const = 0;
    // The process of the active window.
    virtual std::optional<qint64> frontmost() const = 0;
    // Raises and focuses the process's topmost window.
    virtual void activate(qint64 pid) = 0;
    // Raises and focuses the process's top-level window `window` (as the desktop's window list names it), so that
    // another window of the process in front does not keep the keyboard; its topmost where it has no such window.
    virtual void activateWindow(qint64 pid, quint32 window) = 0;
    // Whether the process's top-level window `window` (as the desktop's window list names it) takes input now.
    virtual WindowBlock blocked(qint64 pid, quint32 window) const = 0;
};

}  // namespace tavlo::platform
