#include "vude/views/SpotlightHole.h"

#include <algorithm>

namespace tavlo::vude::views {

std::optional<QRect> spotlightHole(const QList<platform::DesktopWindow>& frontToBack, quint32 activeWindow,
                                   qint64 ownProcess, const std::optional<QRect>& previous) {
    const auto active = std::find_if(frontToBack.begin(), frontToBack.end(),
                                     [&](const platform::DesktopWindow& window) { return window.id == activeWindow; });
    if (activeWindow == 0 || active == frontToBack.end() || active->pid == 0 || active->pid == ownProcess)
        return previous;
    for (const platform::DesktopWindow& window : frontToBack) {
        if (window.pid != active->pid || window.layer != 0 || !window.bounds) continue;
        const QRect framed = window.bounds->marginsAdded(window.frameExtents);
        if (framed.width() > 120 && framed.height() > 80) return framed;
    }
    return std::nullopt;
}

}  // namespace tavlo::vude::views
