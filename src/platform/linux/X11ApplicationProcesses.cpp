#include "platform/linux/X11ApplicationProcesses.h"

#include "platform/ActiveWindowWatch.h"
#include "platform/EntryLanguages.h"
#include "platform/linux/X11ActiveWindowWatch.h"

namespace tavlo::platform {
namespace {

using ClientWindow = X11DesktopWindows::ClientWindow;

bool isApplicationWindow(const ClientWindow& window) {
    return window.normal && !window.desktop;
}

}  // namespace

X11ApplicationProcesses::X11ApplicationProcesses(X11DesktopWindows& windows, ActiveWindowWatch& watch,
                                                 ApplicationEntryNames names, QObject* parent)
    : ApplicationProcesses(parent), windows_(windows), watch_(watch), names_(std::move(names)) {
    frontPid_ = ownerOf(watch_.activeWindow(), windows_.clientWindows());
    connect(&watch_, &ActiveWindowWatch::activeWindowChanged, this,
            [this](quint32 window) { activeWindowChanged(window); });
}

X11ApplicationProcesses& X11ApplicationProcesses::shared() {
    static X11ApplicationProcesses processes(
        X11DesktopWindows::shared(), X11ActiveWindowWatch::shared(),
        ApplicationEntryNames(ApplicationFolders::fromEnvironment(), preferredEntryLanguages()));
    return processes;
}

std::optional<ApplicationProcess> X11ApplicationProcesses::frontmost() const {
    const QList<ClientWindow> windows = windows_.clientWindows();
    const qint64 pid = ownerOf(watch_.activeWindow(), windows);
    if (pid == 0) return std::nullopt;
    return processOf(pid, windows);
}

QList<ApplicationProcess> X11ApplicationProcesses::running() const {
    const QList<ClientWindow> windows = windows_.clientWindows();
    QList<ApplicationProcess> processes;
    QList<qint64> seen;
    for (const ClientWindow& window : windows) {
        if (window.pid <= 0 || seen.contains(window.pid)) continue;
        seen.append(window.pid);
        processes.append(processOf(window.pid, windows));
    }
    return processes;
}

bool X11ApplicationProcesses::hasReadyWindow(qint64 pid) const {
    const QList<ClientWindow> windows = windows_.clientWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [pid](const ClientWindow& window) {
        return window.pid == pid && window.viewable && isApplicationWindow(window);
    });
}

std::optional<qint64> X11ApplicationProcesses::desktopOwner() const {
    for (const ClientWindow& window : windows_.clientWindows())
        if (window.desktop && window.pid > 0) return window.pid;
    return std::nullopt;
}

bool X11ApplicationProcesses::requestQuit(qint64 pid) {
    bool asked = false;
    for (const ClientWindow& window : windows_.clientWindows()) {
        if (window.pid != pid) continue;
        windows_.requestClose(window.id);
        asked = true;
    }
    return asked;
}

void X11ApplicationProcesses::activeWindowChanged(quint32 window) {
    // Focus passing through no window at all does not end an application's turn in front.
    if (window == 0) return;
    const QList<ClientWindow> windows = windows_.clientWindows();
    const qint64 pid = ownerOf(window, windows);
    if (pid == 0 || pid == frontPid_) return;
    frontPid_ = pid;
    const ApplicationProcess process = processOf(pid, windows);
    if (process.regular) emit applicationActivated(process);
}

ApplicationProcess X11ApplicationProcesses::processOf(qint64 pid, const QList<ClientWindow>& windows) const {
    ApplicationProcess process{pid, {}, false};
    std::optional<WindowOwner> owner;
    for (const ClientWindow& window : windows) {
        if (window.pid != pid) continue;
        if (isApplicationWindow(window) && !window.skipTaskbar) process.regular = true;
        if (!owner && (!window.windowClass.isEmpty() || !window.instance.isEmpty()))
            owner = windowOwner(window.instance, window.windowClass, pid);
    }
    if (!owner) return process;
    process.name = names_.nameOf(*owner).value_or(owner->windowClass.isEmpty() ? owner->instance : owner->windowClass);
    return process;
}

qint64 X11ApplicationProcesses::ownerOf(quint32 window, const QList<ClientWindow>& windows) const {
    if (window == 0) return 0;
    for (const ClientWindow& client : windows)
        if (client.id == window) return client.pid;
    return 0;
}

}  // namespace tavlo::platform
