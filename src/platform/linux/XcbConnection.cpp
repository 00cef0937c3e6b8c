#include "platform/linux/XcbConnection.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

#include "core/Logging.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

xcb_connection_t* connectToDisplay(bool& failed, int& screenNumber, const char* purpose) {
    if (failed || qEnvironmentVariableIsEmpty("DISPLAY")) return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (!xcb_connection_has_error(connection)) return connection;
    xcb_disconnect(connection);
    failed = true;
    qCWarning(lcPlatform).nospace() << "No X display for the " << purpose;
    return nullptr;
}

xcb_connection_t* qtXcbConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : XCB_NONE;
}

QList<xcb_keycode_t> keycodesTyping(xcb_connection_t* connection, xcb_keysym_t symbol) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
    QList<xcb_keycode_t> keycodes;
    if (!mapping) return keycodes;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int key = 0; key < count; ++key) {
        for (int column = 0; column < perKey; ++column) {
            if (symbols[key * perKey + column] != symbol) continue;
            keycodes.append(xcb_keycode_t(setup->min_keycode + key));
            break;
        }
    }
    return keycodes;
}

bool selectionOwned(xcb_connection_t* connection, xcb_atom_t selection) {
    if (selection == XCB_ATOM_NONE) return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void sendClientMessage(xcb_connection_t* connection, xcb_window_t destination, uint32_t mask, xcb_window_t window,
                       xcb_atom_t type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    int index = 0;
    for (const uint32_t value : data) message.data.data32[index++] = value;
    xcb_send_event(connection, 0, destination, mask, reinterpret_cast<const char*>(&message));
}

void waitForServer(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace tavlo::platform
