#pragma once

#include <xcb/xcb.h>

#include <chrono>

namespace tavlo::platform {

// Returns true once the program owning the focused window has answered the
// window manager's ping (_NET_WM_PING) sent after every request made so far
// on `connection`: a program answers it in the order of its queue, so by
// then it has read every key sent before. False when the focused window
// takes no ping, or when no answer came within `limit`.
bool focusedProgramCaughtUp(xcb_connection_t* connection, xcb_window_t root, std::chrono::milliseconds limit);

}  // namespace tavlo::platform
