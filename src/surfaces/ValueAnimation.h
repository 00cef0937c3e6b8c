#pragma once

#include <QObject>
#include <chrono>
#include <functional>

#include "core/Clock.h"

class QWidget;

namespace tavlo::surfaces {

// The time between two frames of the screen `widget` is on (of the primary
// screen when it is on none): the display rate the views animate at.
std::chrono::milliseconds displayFrameInterval(const QWidget* widget);

// One number moving to a new value over a fixed time, a step per display
// frame on the scheduler; no timer runs once it has arrived.
class ValueAnimation {
public:
    enum class Curve { linear, easeIn, easeOut, easeInOut, spring };

    // Progress 0…1 along the curve at `fraction` of the duration; the spring
    // (response 0.3 s, damping fraction 0.6) overshoots before it settles.
    static double curve(Curve curve, double fraction);

    ValueAnimation(core::Clock& clock, core::Scheduler& scheduler, QWidget* owner, std::function<void(double)> apply,
                   double value = 0);

    double value() const { return value_; }
    double target() const { return to_; }
    bool isRunning() const { return frames_.isActive() || delay_.isActive(); }

    // Moves to `to`; a run already going on starts from where it stands.
    void run(double to, std::chrono::milliseconds duration, Curve curve,
             std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Stands at `to` at once.
    void jump(double to);

private:
    void start();
    void step();
    void set(double value);

    core::Clock& clock_;
    core::Scheduler& scheduler_;
    QWidget* owner_;
    std::function<void(double)> apply_;
    double value_;
    double from_ = 0;
    double to_;
    std::chrono::milliseconds duration_{0};
    std::chrono::milliseconds began_{0};
    Curve curve_ = Curve::linear;
    core::TimerHandle frames_;
    core::TimerHandle delay_;
};

}  // namespace tavlo::surfaces
