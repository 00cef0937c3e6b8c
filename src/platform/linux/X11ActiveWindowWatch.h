#pragma once

#include "platform/ActiveWindowWatch.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace tavlo::platform {

// `_NET_ACTIVE_WINDOW` of the root window, on an X connection of its own that
// selects the root's property changes: the window manager's every change of
// it arrives as one PropertyNotify, and nothing is asked in between. The
// stacking list (`_NET_CLIENT_LIST_STACKING`) and the active window's
// configure notices and `_NET_FRAME_EXTENTS` are followed the same way. Without
// an X display the active window stays 0.
class X11ActiveWindowWatch : public ActiveWindowWatch {
    Q_OBJECT
public:
    explicit X11ActiveWindowWatch(QObject* parent = nullptr);
    ~X11ActiveWindowWatch() override;
    // The process's one watch, shared by all that follow the active window.
    static X11ActiveWindowWatch& shared();

    quint32 activeWindow() const override { return active_; }

private:
    void drain();
    void read();

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    quint32 activeAtom_ = 0;
    quint32 stackingAtom_ = 0;
    quint32 frameExtentsAtom_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    quint32 active_ = 0;
};

}  // namespace tavlo::platform
