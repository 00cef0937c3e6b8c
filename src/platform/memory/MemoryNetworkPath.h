#pragma once

#include "platform/NetworkPath.h"

namespace tavlo::platform {

// A path a test sets by hand. Like the system it reports the current path at
// start and each setPath() while started.
class MemoryNetworkPath : public NetworkPathMonitor {
    Q_OBJECT
public:
    using NetworkPathMonitor::NetworkPathMonitor;

    void start() override {
        running_ = true;
        ++starts_;
        emit pathChanged(path_);
    }
    void stop() override { running_ = false; }

    void setPath(const NetworkPath& path) {
        path_ = path;
        if (running_) emit pathChanged(path_);
    }
    bool running() const { return running_; }
    int starts() const { return starts_; }

private:
    NetworkPath path_;
    bool running_ = false;
    int starts_ = 0;
};

}  // namespace tavlo::platform
