#include "platform/linux/XTestConnection.h"

#include <xcb/xtest.h>

#include <QtGlobal>

#include "platform/linux/XcbConnection.h"

namespace tavlo::platform {

XTestConnection::XTestConnection() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    int screen = 0;
    xcb = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(xcb)) return;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(xcb, &xcb_test_id);
    if (!xtest || !xtest->present) return;
    root = rootWindow(xcb, screen);
    if (root == XCB_NONE) return;
    ready = true;
}

XTestConnection::~XTestConnection() {
    if (xcb) xcb_disconnect(xcb);
}

void XTestConnection::send(uint8_t type, uint8_t detail, int16_t x, int16_t y) {
    xcb_test_fake_input(xcb, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE, x, y, 0);
}

void XTestConnection::roundTrip() {
    waitForServer(xcb);
}

}  // namespace tavlo::platform
