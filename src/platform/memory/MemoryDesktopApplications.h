#pragma once

#include <QHash>
#include <QList>
#include <mutex>

#include "platform/DesktopApplications.h"

namespace tavlo::platform {

// Programs a test lists by hand; activation makes one frontmost and is recorded.
class MemoryDesktopApplications : public DesktopApplications {
public:
    std::optional<DesktopApplication> application(qint64 pid) const override {
        const std::lock_guard lock(mutex_);
        const auto found = applications.constFind(pid);
        if (found == applications.cend()) return std::nullopt;
        return *found;
    }
    std::optional<qint64> frontmost() const override {
        const std::lock_guard lock(mutex_);
        return front;
    }
    std::optional<ApplicationWindow> frontWindow(qint64 pid) const override {
        const std::lock_guard lock(mutex_);
        const auto found = windows.constFind(pid);
        if (found == windows.cend()) return std::nullopt;
        return *found;
    }
    void activate(qint64 pid) override {
        const std::lock_guard lock(mutex_);
        activated.append(pid);
        if (applications.contains(pid)) front = pid;
    }

    void add(qint64 pid, const QString& identifier, const QString& name = {}) {
        const std::lock_guard lock(mutex_);
        applications.insert(pid, {pid, identifier, name.isEmpty() ? identifier : name});
    }
    void setWindow(qint64 pid, ApplicationWindow window) {
        const std::lock_guard lock(mutex_);
        windows.insert(pid, window);
    }
    void quit(qint64 pid) {
        const std::lock_guard lock(mutex_);
        applications.remove(pid);
        windows.remove(pid);
    }
    QList<qint64> activations() const {
        const std::lock_guard lock(mutex_);
        return activated;
    }

    std::optional<qint64> front;

private:
    mutable std::mutex mutex_;
    QHash<qint64, DesktopApplication> applications;
    QHash<qint64, ApplicationWindow> windows;
    QList<qint64> activated;
};

}  // namespace tavlo::platform
