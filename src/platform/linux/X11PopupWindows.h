#pragma once

#include <QList>
#include <QRect>
#include <mutex>
#include <optional>

struct xcb_connection_t;

namespace tavlo::platform {

// The top-level windows no window manager frames, looked up by place on a
// connection of its own: an open menu is drawn in one, outside the window it
// belongs to. Without an X display there are none. Any thread; calls are
// serialised.
class X11PopupWindows {
public:
    X11PopupWindows();
    ~X11PopupWindows();
    X11PopupWindows(const X11PopupWindows&) = delete;
    X11PopupWindows& operator=(const X11PopupWindows&) = delete;

    static X11PopupWindows& shared();

    // The shown one of them whose place is `place` (the screen's device
    // pixels), the topmost when several are; none when no such window is shown.
    std::optional<quint32> at(const QRect& place);

    struct Popup {
        quint32 window = 0;
        QRect place;  // the screen's device pixels
    };
    // The shown ones, bottom to top; none without an X display.
    QList<Popup> shown();
    // Whether one program made both windows: X gives each of a program's windows a number of the same range.
    bool sameProgram(quint32 window, quint32 other);

private:
    // The shown ones, bottom to top, as `take` accepts them. Holds the lock.
    template <typename Take>
    void forEachShown(Take take);

    std::mutex mutex_;
    xcb_connection_t* connection_ = nullptr;
    bool failed_ = false;
    int screenNumber_ = 0;
};

}  // namespace tavlo::platform
