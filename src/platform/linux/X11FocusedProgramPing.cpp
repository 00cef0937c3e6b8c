#include "platform/linux/X11FocusedProgramPing.h"

#include <poll.h>

#include <atomic>

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
namespace {

bool listsProtocol(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t protocol) {
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 32), nullptr));
    if (!property || property->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / int(sizeof(xcb_atom_t));
    for (int index = 0; index < count; ++index) {
        if (atoms[index] == protocol) return true;
    }
    return false;
}

// The focused window, or the nearest window holding it, that takes the ping;
// toolkits may give the focus to a child of their top-level window.
xcb_window_t pingableFocus(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t protocols, xcb_atom_t ping) {
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_window_t window = focus ? focus->focus : XCB_NONE;
    while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root) {
        if (listsProtocol(connection, window, protocols, ping)) return window;
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        window = tree ? tree->parent : XCB_NONE;
    }
    return XCB_NONE;
}

void listenOnRoot(xcb_connection_t* connection, xcb_window_t root, uint32_t mask) {
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

bool focusedProgramCaughtUp(xcb_connection_t* connection, xcb_window_t root, std::chrono::milliseconds limit) {
    const xcb_atom_t protocols = internedAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = internedAtom(connection, "_NET_WM_PING");
    if (protocols == XCB_ATOM_NONE || ping == XCB_ATOM_NONE) return false;
    const xcb_window_t window = pingableFocus(connection, root, protocols, ping);
    if (window == XCB_NONE) return false;

    // The answer goes to the root window, for its substructure listeners (GTK)
    // or its structure listeners (Qt): hear both.
    listenOnRoot(connection, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // The timestamp field comes back as sent: a number of our own tells our answer from the window manager's.
    static std::atomic<uint32_t> lastToken{0};
    const uint32_t token = ++lastToken;
    sendClientMessage(connection, window, XCB_EVENT_MASK_NO_EVENT, window, protocols, {ping, token, window});
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = false;
    while (!answered && !xcb_connection_has_error(connection)) {
        while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
            const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            answered = answered || (reply->data.data32[0] == ping && reply->data.data32[1] == token &&
                                    reply->data.data32[2] == window);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0) break;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, int(left.count()));
    }
    listenOnRoot(connection, root, XCB_EVENT_MASK_NO_EVENT);
    waitForServer(connection);
    // What the root announced meanwhile is nobody's to read on this connection.
    while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
    }
    return answered;
}

}  // namespace tavlo::platform
