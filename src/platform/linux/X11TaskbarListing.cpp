#include "platform/linux/X11TaskbarListing.h"

#include <xcb/xcb.h>

#include <QList>
#include <QWindow>

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
X11TaskbarListing& X11TaskbarListing::shared() {
    static X11TaskbarListing listing;
    return listing;
}

void X11TaskbarListing::leaveOut(QWindow& window) {
    xcb_connection_t* connection = qtXcbConnection();
    if (connection == nullptr) return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = internedAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipped[] = {internedAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                  internedAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (window.isVisible() && window.handle() != nullptr) {
        constexpr uint32_t add = 1;
        constexpr uint32_t pagerSource = 2;
        sendClientMessage(connection, rootWindow(connection, 0),
                          XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, id, state,
                          {add, skipped[0], skipped[1], pagerSource});
        xcb_flush(connection);
        return;
    }
    QList<xcb_atom_t> states;
    const XcbReply<xcb_get_property_reply_t> found(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (found && found->format == 32 && found->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(found.get()));
        states = QList<xcb_atom_t>(atoms, atoms + xcb_get_property_value_length(found.get()) / 4);
    }
    for (const xcb_atom_t atom : skipped)
        if (atom != XCB_ATOM_NONE && !states.contains(atom)) states.append(atom);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.constData());
    xcb_flush(connection);
}

}  // namespace tavlo::platform
