#include "platform/linux/X11WindowPinning.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QList>

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
namespace {

constexpr quint32 kAllDesktops = 0xFFFFFFFFu;

// The type of an X event without the bit that says another client sent it.
constexpr uint8_t kEventTypeMask = 0x7f;

bool mapped(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// The window's `_NET_WM_STATE` with `sticky` among its states, whatever else was there kept.
QList<xcb_atom_t> statesWithSticky(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                                   xcb_atom_t sticky) {
    QList<xcb_atom_t> states;
    const XcbReply<xcb_get_property_reply_t> found(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (found && found->format == 32 && found->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(found.get()));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(found.get()) / 4);
    }
    if (!states.contains(sticky)) states.append(sticky);
    return states;
}

}  // namespace

X11WindowPinning::X11WindowPinning() = default;

X11WindowPinning::~X11WindowPinning() {
    if (filtering_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

X11WindowPinning& X11WindowPinning::shared() {
    static X11WindowPinning pinning;
    return pinning;
}

void X11WindowPinning::showOnAllDesktops(quint32 window) {
    xcb_connection_t* connection = qtXcbConnection();
    if (connection == nullptr || window == 0) return;
    if (!filtering_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
    }
    pinned_.insert(window);
    if (mapped(connection, window)) {
        askWindowManager(window);
    } else {
        markUnmapped(window);
    }
}

void X11WindowPinning::markUnmapped(quint32 window) {
    xcb_connection_t* connection = qtXcbConnection();
    const xcb_atom_t state = internedAtom(connection, "_NET_WM_STATE");
    const QList<xcb_atom_t> states =
        statesWithSticky(connection, window, state, internedAtom(connection, "_NET_WM_STATE_STICKY"));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.constData());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internedAtom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    xcb_flush(connection);
}

void X11WindowPinning::askWindowManager(quint32 window) {
    xcb_connection_t* connection = qtXcbConnection();
    const xcb_window_t root = rootWindow(connection, 0);
    constexpr uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    constexpr quint32 add = 1;
    constexpr quint32 pagerSource = 2;
    sendClientMessage(connection, root, mask, window, internedAtom(connection, "_NET_WM_STATE"),
                      {add, internedAtom(connection, "_NET_WM_STATE_STICKY"), 0, pagerSource});
    sendClientMessage(connection, root, mask, window, internedAtom(connection, "_NET_WM_DESKTOP"),
                      {kAllDesktops, pagerSource});
    xcb_flush(connection);
}

bool X11WindowPinning::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & kEventTypeMask) {
        case XCB_MAP_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            if (pinned_.contains(window)) askWindowManager(window);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            pinned_.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tavlo::platform
