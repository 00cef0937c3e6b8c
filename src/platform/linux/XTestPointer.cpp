#include "platform/linux/XTestPointer.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace tavlo::platform {

struct XTestPointer::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = XCB_NONE;
    bool ready = false;

    Connection() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
        xcb = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(xcb)) return;
        root = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
        xcb_test_get_version_reply_t* version =
            xcb_test_get_version_reply(xcb, xcb_test_get_version(xcb, 2, 2), nullptr);
        ready = version != nullptr;
        std::free(version);
    }
    ~Connection() {
        if (xcb) xcb_disconnect(xcb);
    }
    void fake(uint8_t type, uint8_t detail, QPoint point = {}) {
        xcb_test_fake_input(xcb, type, detail, XCB_CURRENT_TIME, root, int16_t(point.x()), int16_t(point.y()), 0);
    }
    // Waits until the server has taken the events, so that they land before whatever the caller does next.
    void sync() { std::free(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr)); }
};

XTestPointer::XTestPointer() : connection_(std::make_unique<Connection>()) {}
XTestPointer::~XTestPointer() = default;

XTestPointer& XTestPointer::shared() {
    static XTestPointer pointer;
    return pointer;
}

void XTestPointer::move(QPoint point) {
    const std::lock_guard lock(mutex_);
    if (!connection_->ready) return;
    connection_->fake(XCB_MOTION_NOTIFY, 0, point);
    connection_->sync();
}

void XTestPointer::click(QPoint point, int count) {
    const std::lock_guard lock(mutex_);
    if (!connection_->ready) return;
    connection_->fake(XCB_MOTION_NOTIFY, 0, point);
    for (int i = 0; i < std::max(count, 1); ++i) {
        connection_->fake(XCB_BUTTON_PRESS, 1);
        connection_->fake(XCB_BUTTON_RELEASE, 1);
    }
    connection_->sync();
}

void XTestPointer::scroll(int pixels) {
    const std::lock_guard lock(mutex_);
    if (!connection_->ready || pixels == 0) return;
    // Buttons 4 and 5 are the wheel's notches up and down.
    const uint8_t button = pixels > 0 ? 4 : 5;
    const int notches = std::max(1, (std::abs(pixels) + kPixelsPerNotch / 2) / kPixelsPerNotch);
    for (int i = 0; i < notches; ++i) {
        connection_->fake(XCB_BUTTON_PRESS, button);
        connection_->fake(XCB_BUTTON_RELEASE, button);
    }
    connection_->sync();
}

}  // namespace tavlo::platform
