#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <functional>

#include "platform/DoNotDisturbSwitch.h"

namespace tavlo::platform {

// Records every switch, in the order the worker made them; `beforeSwitch`
// lets a test hold one back.
class MemoryDoNotDisturbSwitch : public DoNotDisturbSwitch {
public:
    bool available() override { return offered; }
    void setOn(bool on) override {
        if (beforeSwitch) beforeSwitch(on);
        QMutexLocker lock(&mutex_);
        switches_.append(on);
    }
    QList<bool> switches() const {
        QMutexLocker lock(&mutex_);
        return switches_;
    }

    bool offered = true;
    std::function<void(bool on)> beforeSwitch;

private:
    mutable QMutex mutex_;
    QList<bool> switches_;
};

}  // namespace tavlo::platform
