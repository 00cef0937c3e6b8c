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
        const auto found = applications_.constFind(pid);
        if (found == applications_.cend()) return std::nullopt;
        return *found;
    }
    std::optional<qint64> frontmost() const override {
        const std::lock_guard lock(mutex_);
        return front_;
    }
    void activate(qint64 pid) override {
        const std::lock_guard lock(mutex_);
        activated_.append(pid);
        if (applications_.contains(pid)) front_ = pid;
    }
    // Recorded as activate() is, and the window with it.
    void activateWindow(qint64 pid, quint32 window) override {
        activate(pid);
        const std::lock_guard lock(mutex_);
        activatedWindows_.append(window);
    }

    WindowBlock blocked(qint64 pid, quint32 window) const override {
        const std::lock_guard lock(mutex_);
        return blocks_.value({pid, window});
    }

    // The window `window` of the process is blocked so until told otherwise.
    void block(qint64 pid, quint32 window, WindowBlock block) {
        const std::lock_guard lock(mutex_);
        blocks_.insert({pid, window}, std::move(block));
    }
    void add(qint64 pid, const QString& applicationClass) {
        const std::lock_guard lock(mutex_);
        applications_.insert(pid, {pid, applicationClass});
    }
    void quit(qint64 pid) {
        const std::lock_guard lock(mutex_);
        applications_.remove(pid);
    }
    QList<qint64> activations() const {
        const std::lock_guard lock(mutex_);
        return activated_;
    }
    // The windows asked for by activateWindow(), in order.
    QList<quint32> activatedWindows() const {
        const std::lock_guard lock(mutex_);
        return activatedWindows_;
    }

private:
    mutable std::mutex mutex_;
    QHash<qint64, DesktopApplication> applications_;
    QList<qint64> activated_;
    QList<quint32> activatedWindows_;
    std::optional<qint64> front_;
    QHash<std::pair<qint64, quint32>, WindowBlock> blocks_;
};

}  // namespace tavlo::platform
