#pragma once

#include "platform/SleepAndLock.h"

namespace tavlo::platform {

// Tests raise the signals by hand through emit…().
class MemorySleepAndLock : public SleepAndLock {
    Q_OBJECT
public:
    using SleepAndLock::SleepAndLock;

    void emitWillSleep() { emit willSleep(); }
    void emitDidWake() { emit didWake(); }
    void emitScreenLocked() { emit screenLocked(); }
    void emitScreenUnlocked() { emit screenUnlocked(); }
};

}  // namespace tavlo::platform
