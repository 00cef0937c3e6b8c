#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

namespace tavlo::platform {

// The area sway leaves to windows (its workspace, without the bars' exclusive zones) on the output that holds `point`,
// both in sway's layout pixels, which Xwayland's screen shares; asked over sway's IPC socket (SWAYSOCK). Nothing
// outside sway or without an answer within half a second. X11 programs learn of no bar under sway otherwise: it sets
// no work area.
std::optional<QRect> swayWorkArea(QPoint point);

}  // namespace tavlo::platform
