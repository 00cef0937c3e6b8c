#include "assistant/SharedScreenTools.h"

#include <QCoreApplication>
#include <QThread>

#include "assistant/tools/ActiveWindowTarget.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "core/Clock.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopApplications.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/XTestPointer.h"

namespace tavlo::assistant {

ScreenTools& sharedScreenTools(ScreenSession& session, AssistantTrace& trace) {
    auto& applications = platform::X11DesktopApplications::shared();
    auto& keyboard = platform::X11SyntheticKeyboard::shared();
    static ActiveWindowTarget target(applications, QCoreApplication::applicationPid());
    static ElementActions actions(WindowReader::shared(), applications, keyboard, platform::XTestPointer::shared(),
                                  [](std::chrono::milliseconds pause) { QThread::msleep(pause.count()); });
    static ScreenTools tools({
        session,
        target,
        platform::AtSpiAccessibility::shared(),
        applications,
        keyboard,
        platform::XTestPointer::shared(),
        WindowReader::shared(),
        actions,
        trace,
        core::systemScheduler(),
        [](const QString&) -> std::optional<KeyChord> { return std::nullopt; },
        {},
    });
    return tools;
}

}  // namespace tavlo::assistant
