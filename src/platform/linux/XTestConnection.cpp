#include "platform/linux/XTestConnection.h"

#include <xcb/xtest.h>

#include <QtGlobal>
#include <cstdlib>

namespace tavlo::platform {

XTestConnection::XTestConnection() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    int screen = 0;
    xcb = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(xcb)) return;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(xcb, &xcb_test_id);
    if (!xtest || !xtest->present) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    for (int i = 0; i < screen && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) return;
    root = screens.data->root;
    ready = true;
}

XTestConnection::~XTestConnection() {
    if (xcb) xcb_disconnect(xcb);
}

void XTestConnection::send(uint8_t type, uint8_t detail, int16_t x, int16_t y) {
    xcb_test_fake_input(xcb, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE, x, y, 0);
}

void XTestConnection::roundTrip() {
    std::free(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
}

}  // namespace tavlo::platform
