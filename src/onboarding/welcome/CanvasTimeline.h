#pragma once

#include <QObject>
#include <chrono>
#include <functional>

#include "core/Clock.h"

class QWidget;

namespace tavlo::onboarding::welcome {

// Calls `tick` with the clock's present time, in seconds since 2001-01-01,
// at once and then every `interval()`, but only while `widget` is shown; the
// interval is asked again after every tick, so a switch of reduce motion
// changes the pace at the next one.
class CanvasTimeline : public QObject {
    Q_OBJECT
public:
    CanvasTimeline(QWidget* widget, core::Clock& clock, core::Scheduler& scheduler,
                   std::function<std::chrono::milliseconds()> interval, std::function<void(double)> tick);
    bool isRunning() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();
    void schedule();

    QWidget* widget_;
    core::Clock& clock_;
    core::Scheduler& scheduler_;
    std::function<std::chrono::milliseconds()> interval_;
    std::function<void(double)> tick_;
    core::TimerHandle timer_;
};

}  // namespace tavlo::onboarding::welcome
