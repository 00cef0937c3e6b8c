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
};

}  // namespace tavlo::platform
