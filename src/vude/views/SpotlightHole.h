#pragma once

#include <QList>
#include <QRect>
#include <optional>

#include "platform/DesktopWindows.h"

namespace tavlo::vude::views {

// The window the spotlight leaves clear, in global Qt coordinates with its
// frame: the front window of the application that owns the active window,
// on the ordinary layer and larger than 120 × 80; for an active window that
// names no process, that window itself. While this program (or nothing) is
// active the hole stays where it was; an active application without such a
// window gets none, so the whole screen dims.
std::optional<QRect> spotlightHole(const QList<platform::DesktopWindow>& frontToBack, quint32 activeWindow,
                                   qint64 ownProcess, const std::optional<QRect>& previous);

}  // namespace tavlo::vude::views
