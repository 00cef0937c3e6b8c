#include "platform/linux/X11DesktopApplications.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tavlo::platform {
namespace {

QString executableName(qint64 pid) {
    const QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!target.isEmpty()) return QFileInfo(target).fileName();
    // Another user's process hides its executable; its command name still shows.
    QFile command(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!command.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(command.readAll()).trimmed();
}

}  // namespace

X11DesktopApplications::X11DesktopApplications(std::unique_ptr<X11DesktopWindows> windows)
    : windows_(std::move(windows)) {}

X11DesktopApplications& X11DesktopApplications::shared() {
    static X11DesktopApplications applications(X11DesktopWindows::connect());
    return applications;
}

std::optional<DesktopApplication> X11DesktopApplications::application(qint64 pid) const {
    if (pid <= 0 || !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) return std::nullopt;
    DesktopApplication application{pid, executableName(pid), {}};
    if (windows_) {
        for (const auto& window : windows_->clientWindows()) {
            if (window.pid == pid && !window.windowClass.isEmpty()) application.name = window.windowClass;
        }
    }
    if (application.name.isEmpty()) application.name = application.identifier;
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

std::optional<ApplicationWindow> X11DesktopApplications::frontWindow(qint64 pid) const {
    if (!windows_) return std::nullopt;
    QSet<quint32> own;
    for (const auto& window : windows_->clientWindows()) {
        if (window.pid == pid) own.insert(window.id);
    }
    for (const DesktopWindow& window : windows_->onScreenWindows()) {
        if (own.contains(window.id) && window.layer == 0 && window.bounds) {
            return ApplicationWindow{window.id, *window.bounds};
        }
    }
    return std::nullopt;
}

void X11DesktopApplications::activate(qint64 pid) {
    if (!windows_) return;
    const QList<X11DesktopWindows::ClientWindow> windows = windows_->clientWindows();
    // Bottom to top: the last one of the process is its topmost.
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if (window->pid == pid) {
            windows_->activate(window->id);
            return;
        }
    }
}

}  // namespace tavlo::platform
