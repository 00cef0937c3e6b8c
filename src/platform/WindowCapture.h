#pragma once

#include <QImage>

namespace tavlo::platform {

// One picture of one window's own pixels.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;
    // The window's content at its size in pixels, without the windows that
    // cover it where the desktop can tell them apart; a null image when the
    // window is gone or cannot be read. Blocks for a round trip to the
    // display, and on a first capture until the window has drawn itself:
    // call it off the main thread. Any thread.
    virtual QImage capture(quint32 windowId) = 0;
};

}  // namespace tavlo::platform
