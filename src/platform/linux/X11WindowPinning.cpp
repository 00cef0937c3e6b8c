#include "platform/linux/X11WindowPinning.h"

#include <xcb/xcb.h>

#include "platform/linux/XcbConnection.h"

namespace tavlo::platform {
namespace {

void sendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<quint32> data) {
    sendClientMessage(connection, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                      window, type, data);
}

}  // namespace

X11WindowPinning::X11WindowPinning() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    root_ = rootWindow(connection_, screen);
    state_ = internedAtom(connection_, "_NET_WM_STATE");
    sticky_ = internedAtom(connection_, "_NET_WM_STATE_STICKY");
    desktop_ = internedAtom(connection_, "_NET_WM_DESKTOP");
}

X11WindowPinning::~X11WindowPinning() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

X11WindowPinning& X11WindowPinning::shared() {
    static X11WindowPinning pinning;
    return pinning;
}

void X11WindowPinning::showOnAllDesktops(quint32 window) {
    if (connection_ == nullptr || window == 0) return;
    // A window not mapped yet is read by the window manager when it maps it;
    // a mapped one listens only to the requests below.
    const quint32 allDesktops = 0xFFFFFFFFu;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, desktop_, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    constexpr quint32 add = 1;
    constexpr quint32 pagerSource = 2;
    sendToRoot(connection_, root_, window, state_, {add, sticky_, 0, pagerSource});
    sendToRoot(connection_, root_, window, desktop_, {allDesktops, pagerSource});
    xcb_flush(connection_);
}

}  // namespace tavlo::platform
