#pragma once

#include <QHash>
#include <QList>
#include <algorithm>

#include "platform/ApplicationProcesses.h"

namespace tavlo::platform {

// Applications a test lists and brings to the front by hand; quit requests are recorded.
class MemoryApplicationProcesses : public ApplicationProcesses {
public:
    using ApplicationProcesses::ApplicationProcesses;

    std::optional<ApplicationProcess> frontmost() const override {
        for (const ApplicationProcess& application : applications_)
            if (front_ && application.pid == *front_) return application;
        return std::nullopt;
    }
    QList<ApplicationProcess> running() const override { return applications_; }
    bool hasReadyWindow(qint64 pid) const override { return ready_.contains(pid); }
    std::optional<qint64> desktopOwner() const override { return desktop_; }
    bool requestQuit(qint64 pid) override {
        quitRequests.append(pid);
        return !refusing_.contains(pid) && std::any_of(applications_.cbegin(), applications_.cend(),
                                                       [pid](const ApplicationProcess& app) { return app.pid == pid; });
    }

    void add(const ApplicationProcess& application, bool windowReady = true) {
        applications_.append(application);
        if (windowReady) ready_.append(application.pid);
    }
    void setWindowReady(qint64 pid) { ready_.append(pid); }
    void setDesktopOwner(qint64 pid) { desktop_ = pid; }
    void refuseQuit(qint64 pid) { refusing_.append(pid); }
    // As the window manager reports it: an activation when another regular application comes forward.
    void bringToFront(std::optional<qint64> pid) {
        const std::optional<qint64> before = std::exchange(front_, pid);
        const std::optional<ApplicationProcess> now = frontmost();
        if (now && before != pid && now->regular) emit applicationActivated(*now);
    }

    QList<qint64> quitRequests;

private:
    QList<ApplicationProcess> applications_;
    QList<qint64> ready_;
    QList<qint64> refusing_;
    std::optional<qint64> front_;
    std::optional<qint64> desktop_;
};

}  // namespace tavlo::platform
