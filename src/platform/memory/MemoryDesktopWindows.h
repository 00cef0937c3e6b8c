#pragma once

#include "platform/DesktopWindows.h"

namespace tavlo::platform {

// Windows a test lays out by hand; activations are recorded and, with
// `activationTakes`, make the window the active one.
class MemoryDesktopWindows : public DesktopWindows {
public:
    QList<DesktopWindow> onScreenWindows() const override { return windows; }
    void activate(quint32 windowId) override {
        activated.append(windowId);
        if (activationTakes) active = keyboard = windowId;
    }
    quint32 activeWindow() const override { return active; }
    quint32 keyboardWindow() const override { return keyboard; }
    bool composited() const override { return compositing; }

    QList<DesktopWindow> windows;  // front to back
    QList<quint32> activated;
    quint32 active = 0;    // as the window manager reports it
    quint32 keyboard = 0;  // as the display server has it
    bool activationTakes = true;
    bool compositing = false;
};

}  // namespace tavlo::platform
