#pragma once

#include "platform/CompositingWatch.h"

namespace tavlo::platform {

// A compositing manager a test starts and stops by hand.
class MemoryCompositingWatch : public CompositingWatch {
public:
    using CompositingWatch::CompositingWatch;
    bool composited() const override { return composited_; }
    void set(bool composited) {
        if (composited == composited_) return;
        composited_ = composited;
        emit compositedChanged(composited);
    }

private:
    bool composited_ = false;
};

}  // namespace tavlo::platform
