#pragma once

#include <functional>

class QObject;
class QWindow;

namespace tavlo::platform {

// Whether the desktop's taskbars and pagers list a window. The program's floating surfaces (the strip, its popovers,
// the glow) are parts of its own interface, not windows a user switches to. Main thread only.
class TaskbarListing {
public:
    virtual ~TaskbarListing() = default;
    // Marks `window` as one taskbars and pagers leave out: a window not shown yet as the window manager reads it when
    // it maps it (some read it only then), a shown one by asking the window manager.
    virtual void leaveOut(QWindow& window) = 0;
};

// The desktop's listing, installed at start; until then windows are marked nowhere.
void useTaskbarListing(TaskbarListing* listing);

// Keeps the window `shown` (a window or a top-level widget) out of taskbars and pagers every time it is shown, before
// it is mapped: a window manager forgets the mark of a window it unmaps. `window` gives its window, which a widget has
// by the time it is shown.
void keepOutOfTaskbars(QObject& shown, std::function<QWindow*()> window);

}  // namespace tavlo::platform
