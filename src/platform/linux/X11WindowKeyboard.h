#pragma once

#include "platform/WindowKeyboard.h"

namespace tavlo::platform {

// Over Qt's own X connection, so each request comes after the window changes Qt asked for before it: the input
// field of the window's WM_HINTS alone (Qt's window flags, set again, would rewrite the window's type and states,
// which the window manager may take as a new window), and the input focus set directly rather than asked of the
// window manager, whose answer would race the program's next hide or show. Without an X display it does nothing.
class X11WindowKeyboard : public WindowKeyboard {
public:
    static X11WindowKeyboard& shared();

    void setTakesKeyboard(quint32 window, bool takes) override;
    void focus(quint32 window) override;
};

}  // namespace tavlo::platform
