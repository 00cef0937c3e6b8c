#pragma once

#include <QObject>
#include <chrono>
#include <functional>

#include "core/Clock.h"

class QWidget;

namespace tavlo::surfaces {

// Redraws a widget on a repeating timer (or runs `tick` in its place), but
// only while the widget is shown and `wanted` holds; a hidden widget, such as
// one in the ordered-out island panel, runs no timer at all. Every ticker of
// one scheduler and interval rides on one shared timer, so animations shown
// together wake the program once a frame, not once each.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    FrameTicker(QWidget* widget, core::Scheduler& scheduler, std::chrono::milliseconds interval,
                std::function<bool()> wanted, std::function<void()> tick = {});
    ~FrameTicker() override;

    bool isRunning() const { return running_; }
    // Starts or stops the timer after `wanted` may have changed.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();

    QWidget* widget_;
    core::Scheduler& scheduler_;
    std::chrono::milliseconds interval_;
    std::function<bool()> wanted_;
    std::function<void()> tick_;
    bool running_ = false;
};

}  // namespace tavlo::surfaces
