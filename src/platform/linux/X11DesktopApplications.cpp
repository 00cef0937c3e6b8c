#include "platform/linux/X11DesktopApplications.h"

#include <QFileInfo>

#include <algorithm>

namespace tavlo::platform {

X11DesktopApplications::X11DesktopApplications(std::unique_ptr<X11DesktopWindows> windows)
    : windows_(std::move(windows)) {}

X11DesktopApplications& X11DesktopApplications::shared() {
    static X11DesktopApplications applications(X11DesktopWindows::connect());
    return applications;
}

std::optional<DesktopApplication> X11DesktopApplications::application(qint64 pid) const {
    if (pid <= 0 || !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) return std::nullopt;
    DesktopApplication application{pid, {}};
    if (windows_) {
        // Minimised windows count: a terminal out of sight is still a terminal.
        for (const auto& window : windows_->clientWindows()) {
            if (window.pid == pid && !window.windowClass.isEmpty()) application.applicationClass = window.windowClass;
        }
    }
    return application;
}

std::optional<qint64> X11DesktopApplications::frontmost() const {
    if (!windows_) return std::nullopt;
    const quint32 active = windows_->activeWindow();
    if (active == 0) return std::nullopt;
    for (const auto& window : windows_->clientWindows()) {
        if (window.id == active && window.pid > 0) return window.pid;
    }
    return std::nullopt;
}

void X11DesktopApplications::activate(qint64 pid) {
    activateWindow(pid, 0);
}

void X11DesktopApplications::activateWindow(qint64 pid, quint32 window) {
    if (!windows_) return;
    const QList<X11DesktopWindows::ClientWindow> windows = windows_->clientWindows();
    std::optional<quint32> topmost;
    // Bottom to top: the first one of the process met is its topmost.
    for (auto candidate = windows.crbegin(); candidate != windows.crend(); ++candidate) {
        if (candidate->pid != pid) continue;
        if (candidate->id == window) {
            windows_->activate(window);
            return;
        }
        if (!topmost) topmost = candidate->id;
    }
    if (topmost) windows_->activate(*topmost);
}

WindowBlock X11DesktopApplications::blocked(qint64 pid, quint32 window) const {
    if (!windows_) return {};
    const QList<DesktopWindow> shown = windows_->onScreenWindowsInDevicePixels();
    if (window != 0 && std::none_of(shown.cbegin(), shown.cend(),
                                    [&](const DesktopWindow& candidate) { return candidate.id == window; })) {
        return {WindowBlock::Kind::NotShown};
    }
    for (const DesktopWindow& candidate : shown) {
        if (candidate.pid == pid && candidate.modal && candidate.id != window) {
            return {WindowBlock::Kind::Modal, candidate.title};
        }
    }
    return {};
}

}  // namespace tavlo::platform
