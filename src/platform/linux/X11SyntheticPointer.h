#pragma once

#include <memory>
#include <mutex>

#include "platform/SyntheticPointer.h"

namespace tavlo::platform {

// Pointer input through the XTest extension on an xcb connection of its own
// to $DISPLAY. X has no pixel scrolling: the wheel turns one notch for every
// kPixelsPerNotch pixels, rounded, and at least one for any distance.
class X11SyntheticPointer : public SyntheticPointer {
public:
    static constexpr int kPixelsPerNotch = 50;

    X11SyntheticPointer();
    ~X11SyntheticPointer() override;

    // Nullptr when there is no X display or it has no XTest extension.
    static std::unique_ptr<X11SyntheticPointer> connect();
    // The process's pointer; one that does nothing without a display.
    static X11SyntheticPointer& shared();
    bool available() const;

    void click(QPointF at, PointerButton button, int count) override;
    AreaClick clickInside(const QRect& area, quint32 window, PointerButton button, int count) override;
    AreaClick reach(const QRect& area, quint32 window) override;
    AreaClick scrollInside(const QRect& area, quint32 window, int pixels) override;
    void move(QPointF to) override;
    void scroll(int pixels) override;

private:
    struct Connection;
    // Called with mutex_ held.
    AreaClick reachLocked(const QRect& area, quint32 window);
    void turnWheelLocked(int pixels);
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
};

}  // namespace tavlo::platform
