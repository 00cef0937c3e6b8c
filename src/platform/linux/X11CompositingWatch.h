#pragma once

#include "platform/CompositingWatch.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace tavlo::platform {

// The owner of the "_NET_WM_CM_S<screen>" selection, which a compositing
// manager holds while it runs, followed through XFixes on a connection of its
// own (no polling). Without an X display nothing composites.
class X11CompositingWatch : public CompositingWatch {
    Q_OBJECT
public:
    explicit X11CompositingWatch(QObject* parent = nullptr);
    ~X11CompositingWatch() override;
    // The process's one watch.
    static X11CompositingWatch& shared();

    bool composited() const override { return composited_; }

private:
    void drain();
    void readOwner();

    xcb_connection_t* connection_ = nullptr;
    quint32 selection_ = 0;
    quint8 fixesEventBase_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    bool composited_ = false;
};

}  // namespace tavlo::platform
