#pragma once

#include "platform/WindowPinning.h"

struct xcb_connection_t;

namespace tavlo::platform {

// Asks an EWMH window manager, as a pager would, to make a window sticky
// (`_NET_WM_STATE_STICKY`) and to place it on all desktops (`_NET_WM_DESKTOP`
// 0xFFFFFFFF), over an X connection of its own. Without an X display it does
// nothing.
class X11WindowPinning : public WindowPinning {
public:
    X11WindowPinning();
    ~X11WindowPinning() override;
    static X11WindowPinning& shared();

    void showOnAllDesktops(quint32 window) override;

private:
    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    quint32 state_ = 0;
    quint32 sticky_ = 0;
    quint32 desktop_ = 0;
};

}  // namespace tavlo::platform
