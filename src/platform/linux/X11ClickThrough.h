#pragma once

#include "platform/ClickThrough.h"

struct xcb_connection_t;

namespace tavlo::platform {

// Gives a window an empty input region (XFixes on the Shape extension's input
// kind), over an X connection of its own. Qt's `WindowTransparentForInput`
// sets that region when it creates the window, before the window manager
// frames it; a reparenting window manager such as openbox follows a client's
// input region only from the Shape notices that come after it took the
// window, so its frame keeps taking the clicks. Set again once the window is
// shown, the frame follows. Without an X display it does nothing.
class X11ClickThrough : public ClickThrough {
public:
    X11ClickThrough();
    ~X11ClickThrough() override;
    static X11ClickThrough& shared();

    void letClicksThrough(quint32 window) override;

private:
    xcb_connection_t* connection_ = nullptr;
};

}  // namespace tavlo::platform
