#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <optional>

namespace tavlo::platform {

struct DesktopWindow {
    quint32 id = 0;
    // The window's class (WM_CLASS), which names the application that owns it.
    QString applicationClass{};
    // 0 for ordinary windows; docks, panels and kept-above windows sit higher,
    // kept-below windows lower.
    int layer = 0;
    // In Qt's logical global coordinates; none when the window could not be measured.
    std::optional<QRect> bounds{};
    // The owning process; 0 when the window does not tell.
    qint64 pid = 0;
    // The window's own title, as its title bar shows it.
    QString title{};
    // From 0 (invisible) to 1; none when the window sets no opacity of its own.
    std::optional<double> opacity{};
    // The window manager's frame around `bounds` (title bar and borders), in logical pixels.
    QMargins frameExtents{};
    // A modal window (_NET_WM_STATE_MODAL): its program takes input only there until it closes.
    bool modal = false;
};

// The desktop's top-level windows as its window manager lists them.
class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;
    // Mapped windows, front to back, without desktop-background windows.
    virtual QList<DesktopWindow> onScreenWindows() const = 0;
    // Asks the window manager to raise and focus the window.
    virtual void activate(quint32 windowId) = 0;
    // The window with the keyboard focus as the window manager reports it; 0 for none. It follows a focus the
    // window manager did not give only once it has caught up, which on a busy machine may be a while later.
    virtual quint32 activeWindow() const = 0;
    // The window the display server gives the keys to now, whoever put them there; 0 for none (nowhere, or the
    // window under the pointer).
    virtual quint32 keyboardWindow() const = 0;
    // Whether a compositing manager draws the desktop, so that translucent
    // windows show what lies beneath them.
    virtual bool composited() const = 0;
};

}  // namespace tavlo::platform
