#pragma once

#include "platform/EscapeKey.h"

namespace tavlo::platform {

// Tests press the key by hand; presses before start() are not reported.
class MemoryEscapeKey : public EscapeKey {
    Q_OBJECT
public:
    using EscapeKey::EscapeKey;

    void start() override { started_ = true; }
    bool started() const { return started_; }
    void press() {
        if (started_) emit pressed();
    }

private:
    bool started_ = false;
};

}  // namespace tavlo::platform
