#pragma once

#include <memory>

#include "platform/DesktopApplications.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::platform {

// The programs behind the EWMH client windows: a process runs while /proc
// has it, and its windows' class names it. Without a display nothing is
// frontmost and activation does nothing.
class X11DesktopApplications : public DesktopApplications {
public:
    // `windows` may be null (no display).
    explicit X11DesktopApplications(std::unique_ptr<X11DesktopWindows> windows);
    static X11DesktopApplications& shared();

    std::optional<DesktopApplication> application(qint64 pid) const override;
    std::optional<qint64> frontmost() const override;
    void activate(qint64 pid) override;
    void activateWindow(qint64 pid, quint32 window) override;
    WindowBlock blocked(qint64 pid, quint32 window) const override;

private:
    std::unique_ptr<X11DesktopWindows> windows_;
};

}  // namespace tavlo::platform
