#include "platform/linux/X11WindowKeyboard.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/linux/XcbConnection.h"

namespace tavlo::platform {
namespace {

// WM_HINTS as ICCCM lays it out: flags, input, then seven more fields; the input field counts with its flag.
constexpr int kHintsLength = 9;
constexpr quint32 kInputHint = 1;

}  // namespace

X11WindowKeyboard& X11WindowKeyboard::shared() {
    static X11WindowKeyboard keyboard;
    return keyboard;
}

void X11WindowKeyboard::setTakesKeyboard(quint32 window, bool takes) {
    xcb_connection_t* connection = qtXcbConnection();
    if (connection == nullptr || window == 0) return;
    // The other fields (the initial state, the group) stay as Qt wrote them.
    std::array<quint32, kHintsLength> hints{};
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintsLength),
        nullptr);
    if (reply != nullptr && reply->format == 32) {
        const int fields = std::min(kHintsLength, xcb_get_property_value_length(reply) / 4);
        std::memcpy(hints.data(), xcb_get_property_value(reply), size_t(fields) * sizeof(quint32));
    }
    std::free(reply);
    hints[0] |= kInputHint;
    hints[1] = takes ? 1 : 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        kHintsLength, hints.data());
    xcb_flush(connection);
}

void X11WindowKeyboard::focus(quint32 window) {
    xcb_connection_t* connection = qtXcbConnection();
    if (connection == nullptr || window == 0) return;
    // Should the window go, the keyboard follows the pointer rather than staying nowhere.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace tavlo::platform
