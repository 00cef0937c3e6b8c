#pragma once

#include <QSet>
#include <memory>
#include <mutex>

#include "platform/WindowCapture.h"

namespace tavlo::platform {

// Window pictures from the X server over an xcb connection of its own. With
// the Composite extension a window is redirected into a pixmap of its own on
// its first capture (and stays so while this connection lives), so the
// picture holds its own pixels even where other windows, such as the
// assistant's glow, cover it; that first capture waits (Damage) until the
// window has drawn into its new pixmap. Without Composite the window's area
// of the screen is read, covering windows included. Calls are serialised.
class X11WindowCapture : public WindowCapture {
public:
    X11WindowCapture();
    ~X11WindowCapture() override;

    static X11WindowCapture& shared();

    QImage capture(quint32 windowId) override;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
};

}  // namespace tavlo::platform
