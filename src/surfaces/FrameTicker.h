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
};

}  // namespace tavlo::surfaces
