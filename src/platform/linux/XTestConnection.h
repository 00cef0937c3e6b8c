#pragma once

#include <xcb/xcb.h>

namespace tavlo::platform {

// An xcb connection of its own to $DISPLAY on which the XTest extension
// answers; `ready` is false without a display or without the extension.
struct XTestConnection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = XCB_NONE;
    bool ready = false;

    XTestConnection();
    ~XTestConnection();
    XTestConnection(const XTestConnection&) = delete;
    XTestConnection& operator=(const XTestConnection&) = delete;

    // A synthetic event; XCB_CURRENT_TIME, the root window for motion.
    void send(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0);
    // Returns once the server has handled everything sent before, so what
    // follows sees its effect.
    void roundTrip();
};

}  // namespace tavlo::platform
