#include "app/SharedScreenTools.h"

#include "assistant/tools/ElementActions.h"
#include "assistant/tools/ScreenTarget.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/ProcessTime.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopApplications.h"
#include "platform/linux/X11SyntheticPointer.h"

namespace tavlo::assistant {
namespace {

// The screen tools' target is the one the target window follows.
class FollowedTarget : public tools::ScreenTarget {
public:
    std::optional<qint64> targetPID() const override { return tools::TargetWindow::shared().targetPID(); }
    std::optional<tools::ScreenWindow> targetWindow() override {
        const auto window = tools::TargetWindow::shared().targetWindow();
        if (!window) return std::nullopt;
        return tools::ScreenWindow{window->number, window->bounds, window->title};
    }
};

}  // namespace

tools::ScreenTools& sharedScreenTools(tools::ScreenSession& session, AssistantTrace& trace) {
    using namespace tools;
    auto& applications = platform::X11DesktopApplications::shared();
    auto& pointer = platform::X11SyntheticPointer::shared();
    static FollowedTarget target;
    static ElementActions actions(WindowReader::shared(), applications, ZiboKeyboard::shared(), pointer,
                                  WindowReader::sleep);
    static ScreenTools screen({
        session,
        target,
        platform::AtSpiAccessibility::shared(),
        applications,
        ZiboKeyboard::shared(),
        pointer,
        WindowReader::shared(),
        actions,
        trace,
        core::processScheduler(),
        [](QRect bounds) { ZiboScreenAura::shared().beginConversation(bounds); },
    });
    return screen;
}

}  // namespace tavlo::assistant
