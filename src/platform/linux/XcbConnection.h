#pragma once

#include <xcb/xcb.h>

#include <QList>
#include <initializer_list>

namespace tavlo::platform {

// A connection of its own to the display DISPLAY names, and in `screenNumber`
// the screen it opened on. A session without DISPLAY gets null and may ask
// again; a display that refuses sets `failed`, warns naming `purpose`, and
// every later call returns null at once.
xcb_connection_t* connectToDisplay(bool& failed, int& screenNumber, const char* purpose);

// Qt's own connection to its display, on which requests go in order with the ones Qt makes; null without one.
xcb_connection_t* qtXcbConnection();

// The root window of screen `screenNumber` of the connection; XCB_NONE when
// the server has no such screen.
xcb_window_t rootWindow(xcb_connection_t* connection, int screenNumber);

// Every key code whose mapping holds `symbol` in any column, lowest first.
QList<xcb_keycode_t> keycodesTyping(xcb_connection_t* connection, xcb_keysym_t symbol);

// Whether some client owns the selection `selection` (none for XCB_ATOM_NONE).
bool selectionOwned(xcb_connection_t* connection, xcb_atom_t selection);

// The atom named `name`; XCB_ATOM_NONE when the server gives none.
xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name);

// A 32-bit client message of `type` about `window`, sent to `destination`:
// to the clients selecting `mask` there, or with no mask to its owner.
void sendClientMessage(xcb_connection_t* connection, xcb_window_t destination, uint32_t mask, xcb_window_t window,
                       xcb_atom_t type, std::initializer_list<uint32_t> data);

// Returns once the server has handled every request sent before, so what
// follows sees their effect (a selection applies to every later event).
void waitForServer(xcb_connection_t* connection);

}  // namespace tavlo::platform
