#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>

#include "core/Clock.h"

class QWidget;
class QWindow;

namespace tavlo::surfaces {

// Redraws a widget on a repeating timer (or runs `tick` in its place), but
// only while the widget is shown and `wanted` holds, and only while anybody
// can see it: its window exposed (not minimised or unmapped) and not covered
// whole, the session not locked and the screen not blanked (`MotionAudience`).
// A hidden or unseen widget, such as one in the ordered-out island panel, runs
// no timer at all. Every ticker of
// one scheduler and interval rides on one shared timer, so animations shown
// together wake the program once a frame, not once each; a ticker whose next
// frames show nothing new rests off it, and with none left the timer stops.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    FrameTicker(QWidget* widget, core::Scheduler& scheduler, std::chrono::milliseconds interval,
                std::function<bool()> wanted, std::function<void()> tick = {});
    ~FrameTicker() override;

    bool isRunning() const { return running_; }
    // Starts or stops the timer after `wanted` may have changed.
    void sync();
    // Called from a tick: the next `frames` frames would draw nothing new, so
    // the ticker sleeps through them and ticks again on the one after.
    void restFor(int frames);
    // The same, for a rest that ends when the timer `arm` sets calls the wake-up it is handed.
    void restUntil(const std::function<core::TimerHandle(std::function<void()>)>& arm);
    // Ends a rest at once, when what the frames show has changed.
    void wake();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();
    void join();
    void leave();
    void watchWindow();

    QWidget* widget_;
    // The widget's native window, whose exposure it follows.
    QPointer<QWindow> window_;
    // Told by the window system since the widget was last shown.
    bool unexposed_ = false;
    core::Scheduler& scheduler_;
    std::chrono::milliseconds interval_;
    std::function<bool()> wanted_;
    std::function<void()> tick_;
    bool running_ = false;
    // Set while resting, off the shared timer.
    core::TimerHandle rest_;
};

}  // namespace tavlo::surfaces
