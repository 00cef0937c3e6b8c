#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavlo::app {

// Where a menu of `size` opens for a click at `click`, so that it stands clear of the panels round `workArea` (the
// screen less its panels) as a panel's own menus do: a click in a bar at the top opens it below the bar's edge, one
// in a bar at the bottom above it, one in a bar at a side beside it; a click inside the work area opens it there.
QPoint menuPlaceClearOfPanels(QPoint click, QSize size, const QRect& workArea);

// The work area of the screen that holds `at` (logical pixels): sway's own where it runs, as it tells X11 programs
// of no panel, else the one the window manager gives.
QRect workAreaAt(QPoint at);

}  // namespace tavlo::app
