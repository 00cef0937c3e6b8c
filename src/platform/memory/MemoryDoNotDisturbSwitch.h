#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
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
    bool putBack(bool wasOn) override {
        QMutexLocker lock(&mutex_);
        putBacks_.append(wasOn);
        return true;
    }
    void watchAvailability(std::function<void()> changed) override { changed_ = std::move(changed); }
    // A switch comes (or goes), as a notification server starting tells it.
    void offer(bool switchThere) {
        offered = switchThere;
        if (changed_) changed_();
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

    std::atomic<bool> offered = true;
    // What a switch on finds on the desktop.
    std::optional<bool> foundOn = false;
    std::function<void(bool on)> beforeSwitch;

private:
    void record(bool on) {
        if (beforeSwitch) beforeSwitch(on);
        QMutexLocker lock(&mutex_);
        switches_.append(on);
    }

    std::function<void()> changed_;
    mutable QMutex mutex_;
    QList<bool> switches_;
    QList<std::optional<bool>> handed_;
    QList<bool> putBacks_;
};

}  // namespace tavlo::platform
