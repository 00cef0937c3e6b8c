#pragma once

#include <QtGlobal>

namespace tavlo::platform {

// Hands the keyboard to a window of the program that otherwise refuses it. Main thread only.
class WindowKeyboard {
public:
    virtual ~WindowKeyboard() = default;
    // Tells the window manager whether the shown top-level `window` (its native id) takes the keyboard, and
    // changes nothing else of the window.
    virtual void setTakesKeyboard(quint32 window, bool takes) = 0;
    // Puts the keyboard on `window` at once, after whatever the program asked of the display before.
    virtual void focus(quint32 window) = 0;
};

}  // namespace tavlo::platform
