#pragma once

#include <QAbstractNativeEventFilter>
#include <QSet>

#include "platform/WindowPinning.h"

namespace tavlo::platform {

// Keeps a window of the program on every desktop of an EWMH window manager, over Qt's own X connection so each
// request comes in order with Qt's. A window not mapped yet gets `_NET_WM_STATE_STICKY` in its `_NET_WM_STATE` and
// `_NET_WM_DESKTOP` 0xFFFFFFFF, which the window manager reads as it manages it (Qt adds its own states to what it
// finds there as it maps the window). A window manager hears the pager's requests only for a window it manages, and
// some read the desktop alone on mapping, clamped to their last desktop (xfwm4): each time a pinned window is mapped,
// so managed, the requests follow. Without an X display it does nothing.
class X11WindowPinning : public WindowPinning, private QAbstractNativeEventFilter {
public:
    X11WindowPinning();
    ~X11WindowPinning() override;
    static X11WindowPinning& shared();

    void showOnAllDesktops(quint32 window) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void askWindowManager(quint32 window);
    void markUnmapped(quint32 window);

    bool filtering_ = false;
    QSet<quint32> pinned_;
};

}  // namespace tavlo::platform
