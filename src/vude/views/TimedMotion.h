#pragma once

#include <QObject>
#include <chrono>
#include <functional>

#include "core/Clock.h"
#include "surfaces/ValueAnimation.h"

namespace tavlo::vude::views {

// One move of a window over a fixed time on the scheduler: `step` gets the
// eased progress 0…1 at each display frame, `done` runs once at the end.
// Starting another move drops the one before without its `done`; its
// timers end with it.
class TimedMotion : public QObject {
public:
    TimedMotion(core::Clock& clock, core::Scheduler& scheduler, QObject* parent = nullptr);

    void run(std::chrono::milliseconds duration, surfaces::ValueAnimation::Curve curve,
             std::function<void(double)> step, std::function<void()> done = {});
    // Runs `done` after `delay` with no steps.
    void wait(std::chrono::milliseconds delay, std::function<void()> done);
    bool isRunning() const { return frames_.isActive() || delay_.isActive(); }
    void stop();

private:
    void frame();

    core::Clock& clock_;
    core::Scheduler& scheduler_;
    std::chrono::milliseconds began_{0};
    std::chrono::milliseconds duration_{0};
    surfaces::ValueAnimation::Curve curve_ = surfaces::ValueAnimation::Curve::linear;
    std::function<void(double)> step_;
    std::function<void()> done_;
    core::TimerHandle frames_;
    core::TimerHandle delay_;
};

}  // namespace tavlo::vude::views
