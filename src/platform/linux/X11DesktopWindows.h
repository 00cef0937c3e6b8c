#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <mutex>

#include "platform/DesktopWindows.h"

namespace tavlo::platform {

// The windows an EWMH window manager on X11 lists, read over an xcb
// connection of its own to $DISPLAY. Calls are serialised, so one instance
// may serve several threads. Without a display or a window manager every
// list is empty and activation does nothing.
class X11DesktopWindows : public DesktopWindows {
public:
    struct ClientWindow {
        quint32 id = 0;
        qint64 pid = 0;  // 0 when the window does not tell
        QString instance;
        QString windowClass;
        // Untyped or _NET_WM_WINDOW_TYPE_NORMAL: an application's own window.
        bool normal = true;
        // _NET_WM_WINDOW_TYPE_DESKTOP: the desktop background a file manager draws.
        bool desktop = false;
        bool skipTaskbar = false;
        // Mapped on the screen now (not minimised, not withdrawn).
        bool viewable = false;
    };

    X11DesktopWindows();
    ~X11DesktopWindows() override;

    // The process's reader, for services that live as long as the process.
    static X11DesktopWindows& shared();
    // Nullptr when there is no X display or no EWMH window manager.
    static std::unique_ptr<X11DesktopWindows> connect();

    QList<DesktopWindow> onScreenWindows() const override;
    // The same list with bounds and frames in X's device pixels, the unit of
    // other programs' accessibility places and of synthetic input.
    QList<DesktopWindow> onScreenWindowsInDevicePixels() const;
    // Asks the window manager to show, raise and focus the window, and waits
    // until the server has taken the request.
    void activate(quint32 windowId) override;

    // Every application window, minimised ones included, bottom to top.
    QList<ClientWindow> clientWindows() const;
    quint32 activeWindow() const override;
    quint32 keyboardWindow() const override;
    // Asks the window manager to close the window as its close button would
    // (_NET_CLOSE_WINDOW); the application decides.
    void requestClose(quint32 windowId);
    // Some client owns the compositing manager's selection of the first screen.
    bool composited() const override;

private:
    struct Connection;
    quint32 serverTime() const;
    quint32 activeWindowLocked() const;

    std::unique_ptr<Connection> connection_;
    mutable std::mutex mutex_;
};

}  // namespace tavlo::platform
