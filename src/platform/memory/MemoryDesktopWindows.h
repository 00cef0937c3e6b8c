#pragma once

#include "platform/DesktopWindows.h"

namespace tavlo::platform {

// Windows a test lays out by hand; activations are recorded.
class MemoryDesktopWindows : public DesktopWindows {
public:
    QList<DesktopWindow> onScreenWindows() const override { return windows; }
    void activate(quint32 windowId) override { activated.append(windowId); }

    QList<DesktopWindow> windows;  // front to back
    QList<quint32> activated;
};

}  // namespace tavlo::platform
