#pragma once

#include <memory>
#include <mutex>

#include "platform/SyntheticPointer.h"

namespace tavlo::platform {

// Pointer events through the XTEST extension, on an X connection of its own.
// X has no pixel scrolling: the wheel turns one notch per 50 pixels asked
// (at least one). Without a display or XTEST nothing is sent.
class XTestPointer : public SyntheticPointer {
public:
    XTestPointer();
    ~XTestPointer() override;
    static XTestPointer& shared();

    void move(QPoint point) override;
    void click(QPoint point, int count) override;
    void scroll(int pixels) override;

    static constexpr int kPixelsPerNotch = 50;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
};

}  // namespace tavlo::platform
