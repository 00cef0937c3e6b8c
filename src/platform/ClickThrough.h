#pragma once

#include <QtGlobal>

namespace tavlo::platform {

// Sends every click on one of our shown windows on to the window below it,
// whatever frame the window manager put around it. Main thread only.
class ClickThrough {
public:
    virtual ~ClickThrough() = default;
    // `window` is a top-level window's native id, once the window manager has
    // shown it: a frame made later would take the clicks again.
    virtual void letClicksThrough(quint32 window) = 0;
};

}  // namespace tavlo::platform
