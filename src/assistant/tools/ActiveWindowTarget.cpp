#include "assistant/tools/ActiveWindowTarget.h"

#include "platform/DesktopApplications.h"

namespace tavlo::assistant::tools {

ActiveWindowTarget::ActiveWindowTarget(platform::DesktopApplications& applications, qint64 ownPid)
    : applications_(applications), ownPid_(ownPid) {}

std::optional<TargetWindow> ActiveWindowTarget::targetWindow() {
    if (const auto front = applications_.frontmost(); front && *front != ownPid_) pid_ = *front;
    if (!pid_) return std::nullopt;
    const auto window = applications_.frontWindow(*pid_);
    const auto application = applications_.application(*pid_);
    if (!window || !application) return std::nullopt;
    return TargetWindow{window->id, window->bounds, application->name};
}

}  // namespace tavlo::assistant::tools
