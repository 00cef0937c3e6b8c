#include "vude/views/SpotlightHole.h"

#include <algorithm>

namespace tavlo::vude::views {
namespace {

bool largeEnough(const QRect& framed) {
    return framed.width() > 120 && framed.height() > 80;
}

}  // namespace

std::optional<QRect> spotlightHole(const QList<platform::DesktopWindow>& frontToBack, quint32 activeWindow,
                                   qint64 ownProcess, const std::optional<QRect>& previous) {
    const auto active = std::find_if(frontToBack.begin(), frontToBack.end(),
                                     [&](const platform::DesktopWindow& window) { return window.id == activeWindow; });
    if (activeWindow == 0 || active == frontToBack.end() || (active->pid != 0 && active->pid == ownProcess))
        return previous;
    // A window that names no process cannot be matched with its program's other windows: it is the one the
    // user works in, so it is the one left clear.
    if (active->pid == 0) {
        if (active->layer != 0 || !active->bounds) return std::nullopt;
        const QRect framed = active->bounds->marginsAdded(active->frameExtents);
        return largeEnough(framed) ? std::optional(framed) : std::nullopt;
    }
    for (const platform::DesktopWindow& window : frontToBack) {
        if (window.pid != active->pid || window.layer != 0 || !window.bounds) continue;
        const QRect framed = window.bounds->marginsAdded(window.frameExtents);
        if (largeEnough(framed)) return framed;
    }
    return std::nullopt;
}

}  // namespace tavlo::vude::views
