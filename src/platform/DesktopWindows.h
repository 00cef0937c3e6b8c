#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace tavlo::platform {

struct DesktopWindow {
    quint32 id = 0;
    // The window's class (WM_CLASS), which names the application that owns it.
    QString applicationClass;
    // 0 for ordinary windows; docks, panels and kept-above windows sit higher,
    // kept-below windows lower.
    int layer = 0;
    // In global desktop coordinates; none when the window could not be measured.
    std::optional<QRect> bounds;
};

// The desktop's top-level windows as its window manager lists them.
class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;
    // Mapped windows, front to back, without desktop-background windows.
    virtual QList<DesktopWindow> onScreenWindows() const = 0;
    // Asks the window manager to raise and focus the window.
    virtual void activate(quint32 windowId) = 0;
};

}  // namespace tavlo::platform
