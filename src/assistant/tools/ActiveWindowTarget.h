#pragma once

#include "assistant/tools/ScreenTarget.h"

namespace tavlo::platform {
class DesktopApplications;
}

namespace tavlo::assistant::tools {

// The target as the desktop shows it when asked: the application of the
// active window unless that is this process, else the one remembered from
// before; its window is its frontmost ordinary one, titled with its name.
class ActiveWindowTarget : public ScreenTarget {
public:
    ActiveWindowTarget(platform::DesktopApplications& applications, qint64 ownPid);

    std::optional<qint64> targetPID() const override { return pid_; }
    std::optional<TargetWindow> targetWindow() override;

private:
    platform::DesktopApplications& applications_;
    qint64 ownPid_;
    std::optional<qint64> pid_;
};

}  // namespace tavlo::assistant::tools
