#pragma once

#include "assistant/tools/ElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/linux/X11DesktopApplications.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/X11SyntheticPointer.h"

namespace tavlo::test {

// The assistant's element actions on the real desktop: XTest keys and
// pointer, the window manager's window list.
class DesktopElementActions {
public:
    explicit DesktopElementActions(assistant::tools::WindowReader& reader)
        : actions_(reader, applications_, keyboard_, pointer_, assistant::tools::WindowReader::sleep) {}

    bool ready() const { return pointer_.available(); }
    assistant::tools::ElementActions& actions() { return actions_; }

private:
    platform::X11SyntheticKeyboard keys_{core::systemScheduler()};
    assistant::tools::ZiboKeyboard keyboard_{keys_};
    platform::X11DesktopApplications applications_{platform::X11DesktopWindows::connect()};
    platform::X11SyntheticPointer pointer_;
    assistant::tools::ElementActions actions_;
};

}  // namespace tavlo::test
