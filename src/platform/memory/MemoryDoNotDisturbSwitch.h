#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <functional>

#include "platform/DoNotDisturbSwitch.h"

namespace tavlo::platform {

// Records every switch, in the order the worker made them, and the value each
// switch on was handed; `beforeSwitch` lets a test hold one back.
class MemoryDoNotDisturbSwitch : public DoNotDisturbSwitch {
public:
    bool available() override { return offered; }
    std::optional<bool> switchOn(std::optional<bool> wasOn) override {
        record(true);
        QMutexLocker lock(&mutex_);
        handed_.append(wasOn);
        return wasOn ? wasOn : foundOn;
    }
    void switchOff() override { record(false); }
    void putBack(bool wasOn) override {
        QMutexLocker lock(&mutex_);
        putBacks_.append(wasOn);
    }
    QList<bool> switches() const {
        QMutexLocker lock(&mutex_);
        return switches_;
    }
    // The `wasOn` of each put back.
    QList<bool> putBacks() const {
        QMutexLocker lock(&mutex_);
        return putBacks_;
    }
    // The `wasOn` of each switch on.
    QList<std::optional<bool>> handed() const {
        QMutexLocker lock(&mutex_);
        return handed_;
    }

    bool offered = true;
    // What a switch on finds on the desktop.
    std::optional<bool> foundOn = false;
    std::function<void(bool on)> beforeSwitch;

private:
    void record(bool on) {
        if (beforeSwitch) beforeSwitch(on);
        QMutexLocker lock(&mutex_);
        switches_.append(on);
    }

    mutable QMutex mutex_;
    QList<bool> switches_;
    QList<std::optional<bool>> handed_;
    QList<bool> putBacks_;
};

}  // namespace tavlo::platform
