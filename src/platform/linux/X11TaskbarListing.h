#pragma once

#include "platform/TaskbarListing.h"

namespace tavlo::platform {

// Sets `_NET_WM_STATE_SKIP_TASKBAR` and `_NET_WM_STATE_SKIP_PAGER` on Qt's own X connection: on a window not mapped
// yet by writing its `_NET_WM_STATE` (Qt adds its own states to what it finds there as it maps the window, and the
// request goes ahead of the map on the same connection), on a mapped one by asking the window manager as a pager
// would. Without an X display it does nothing.
class X11TaskbarListing : public TaskbarListing {
public:
    static X11TaskbarListing& shared();
    void leaveOut(QWindow& window) override;
};

}  // namespace tavlo::platform
