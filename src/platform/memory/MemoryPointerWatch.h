#pragma once

#include "platform/PointerWatch.h"

namespace tavlo::platform {

// A pointer and drag data that a test moves by hand.
class MemoryPointerWatch : public PointerWatch {
public:
    using PointerWatch::PointerWatch;

    void start() override { running_ = true; }
    void stop() override { running_ = false; }
    void watchPresses() override { watchingPresses_ = true; }
    qint64 dragChangeCount() const override { return changeCount_; }
    QStringList dragFormats() const override { return formats_; }

    bool running() const { return running_; }
    bool watchingPresses() const { return watchingPresses_; }
    // A program starts a drag offering `formats`.
    void beginDrag(const QStringList& formats) {
        ++changeCount_;
        formats_ = formats;
    }
    // Reported only while running, as the real watch does.
    void move(QPointF position, bool dragging) {
        if (running_) emit moved(position, dragging);
    }
    void release() {
        if (running_) emit released();
    }
    void press(QPointF position) {
        if (watchingPresses_) emit pressed(position);
    }

private:
    bool running_ = false;
    bool watchingPresses_ = false;
    qint64 changeCount_ = 0;
    QStringList formats_;
};

}  // namespace tavlo::platform
