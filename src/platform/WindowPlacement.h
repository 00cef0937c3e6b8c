#pragma once

#include <QRect>

class QWindow;

namespace tavlo::platform {

// Keeps a top-level window where the program places it, under a compositor that puts it elsewhere of its own accord.
// Main thread only.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    // `frame` is the geometry just given to `window` (Qt's logical pixels); held until the next call for the window.
    virtual void hold(QWindow& window, const QRect& frame) = 0;
};

}  // namespace tavlo::platform
