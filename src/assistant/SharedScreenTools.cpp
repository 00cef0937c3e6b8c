#include "assistant/SharedScreenTools.h"

#include <QCoreApplication>
#include <QThread>

#include "assistant/tools/ActiveWindowTarget.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopApplications.h"
#include "platform/linux/X11SyntheticPointer.h"

namespace tavlo::assistant {

tools::ScreenTools& sharedScreenTools(tools::ScreenSession& session, AssistantTrace& trace) {
    auto& applications = platform::X11DesktopApplications::shared();
    using namespace tools;
    auto& keyboard = ZiboKeyboard::shared();
    static ActiveWindowTarget target(applications, QCoreApplication::applicationPid());
    static ElementActions actions(WindowReader::shared(), applications, keyboard, platform::X11SyntheticPointer::shared(),
                                  [](std::chrono::milliseconds pause) { QThread::msleep(pause.count()); });
    static ScreenTools screen({
        session,
        target,
        platform::AtSpiAccessibility::shared(),
        applications,
        keyboard,
        platform::X11SyntheticPointer::shared(),
        WindowReader::shared(),
        actions,
        trace,
        core::systemScheduler(),
        {},
    });
    return screen;
}

}  // namespace tavlo::assistant
