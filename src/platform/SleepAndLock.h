#pragma once

#include <QObject>

namespace tavlo::platform {

// The machine going to sleep and waking, and the screen locking and unlocking.
// Signals arrive on the main thread.
class SleepAndLock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void willSleep();
    void didWake();
    void screenLocked();
    void screenUnlocked();
};

}  // namespace tavlo::platform
