#pragma once

#include "platform/ApplicationEntryNames.h"
#include "platform/ApplicationProcesses.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::platform {

class ActiveWindowWatch;

// The applications behind the EWMH client windows: a process is an
// application through the windows that carry its _NET_WM_PID, named by its
// desktop entry; the frontmost is the owner of _NET_ACTIVE_WINDOW as the
// shared watch last announced it, and each of its announcements that brings
// another process to the front is an activation. A quit is _NET_CLOSE_WINDOW
// on each of the process's windows, never a signal.
class X11ApplicationProcesses : public ApplicationProcesses {
    Q_OBJECT
public:
    X11ApplicationProcesses(X11DesktopWindows& windows, ActiveWindowWatch& watch, ApplicationEntryNames names,
                            QObject* parent = nullptr);
    // Over the shared window reader and watch, named in the user's languages.
    static X11ApplicationProcesses& shared();

    std::optional<ApplicationProcess> frontmost() const override;
    QList<ApplicationProcess> running() const override;
    bool hasReadyWindow(qint64 pid) const override;
    std::optional<qint64> desktopOwner() const override;
    bool requestQuit(qint64 pid) override;

private:
    void activeWindowChanged(quint32 window);
    ApplicationProcess processOf(qint64 pid, const QList<X11DesktopWindows::ClientWindow>& windows) const;
    qint64 ownerOf(quint32 window, const QList<X11DesktopWindows::ClientWindow>& windows) const;

    X11DesktopWindows& windows_;
    ActiveWindowWatch& watch_;
    mutable ApplicationEntryNames names_;
    qint64 frontPid_ = 0;
};

}  // namespace tavlo::platform
