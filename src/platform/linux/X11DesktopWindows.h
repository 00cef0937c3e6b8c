#pragma once

#include <memory>

#include "platform/DesktopWindows.h"

namespace tavlo::platform {

// The window list of an EWMH window manager on X11, read over its own xcb
// connection to $DISPLAY. Without a display every list is empty.
class X11DesktopWindows : public DesktopWindows {
public:
    X11DesktopWindows();
    ~X11DesktopWindows() override;

    QList<DesktopWindow> onScreenWindows() const override;
    void activate(quint32 windowId) override;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace tavlo::platform
