#pragma once

#include "platform/ActiveWindowWatch.h"

namespace tavlo::platform {

// An active window that a test changes by hand.
class MemoryActiveWindowWatch : public ActiveWindowWatch {
public:
    using ActiveWindowWatch::ActiveWindowWatch;

    quint32 activeWindow() const override { return active_; }
    // Announced only when it differs, as the window manager does.
    void activate(quint32 window) {
        if (window == active_) return;
        active_ = window;
        emit activeWindowChanged(window);
    }

private:
    quint32 active_ = 0;
};

}  // namespace tavlo::platform
