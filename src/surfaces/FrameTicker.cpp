#include "surfaces/FrameTicker.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "surfaces/MotionAudience.h"

namespace tavlo::surfaces {

namespace {

// The tickers of one scheduler and interval, and the one timer they share.
struct SharedClock {
    core::TimerHandle timer;
    std::vector<FrameTicker*> tickers;
};

using ClockKey = std::pair<core::Scheduler*, std::chrono::milliseconds::rep>;

std::map<ClockKey, SharedClock>& sharedClocks() {
    static std::map<ClockKey, SharedClock> clocks;
    return clocks;
}

}  // namespace

FrameTicker::FrameTicker(QWidget* widget, core::Scheduler& scheduler, std::chrono::milliseconds interval,
                         std::function<bool()> wanted, std::function<void()> tick)
    : QObject(widget),
      widget_(widget),
      scheduler_(scheduler),
      interval_(interval),
      wanted_(std::move(wanted)),
      tick_(tick ? std::move(tick) : [widget] { widget->update(); }) {
    widget_->installEventFilter(this);
    connect(&MotionAudience::shared(), &MotionAudience::changed, this, &FrameTicker::sync);
}

FrameTicker::~FrameTicker() {
    stop();
}

void FrameTicker::sync() {
    const bool run =
        widget_->isVisible() && !unexposed_ && MotionAudience::shared().sees(widget_->window()) && wanted_();
    if (run == running_) return;
    if (!run) return stop();
    running_ = true;
    join();
}

void FrameTicker::join() {
    const ClockKey key{&scheduler_, interval_.count()};
    SharedClock& clock = sharedClocks()[key];
    clock.tickers.push_back(this);
    if (clock.timer.isActive()) return;
    clock.timer = scheduler_.repeating(interval_, [key] {
        const auto found = sharedClocks().find(key);
        if (found == sharedClocks().end()) return;
        // A tick may stop tickers, its own included: each still running gets its frame.
        const std::vector<FrameTicker*> due = found->second.tickers;
        for (FrameTicker* ticker : due) {
            const auto now = sharedClocks().find(key);
            if (now == sharedClocks().end()) return;
            const auto& running = now->second.tickers;
            if (std::find(running.begin(), running.end(), ticker) != running.end()) ticker->tick_();
        }
    });
}

void FrameTicker::leave() {
    const auto found = sharedClocks().find({&scheduler_, interval_.count()});
    if (found == sharedClocks().end()) return;
    auto& tickers = found->second.tickers;
    tickers.erase(std::remove(tickers.begin(), tickers.end(), this), tickers.end());
    if (!tickers.empty()) return;
    found->second.timer.cancel();
    sharedClocks().erase(found);
}

void FrameTicker::stop() {
    if (!running_) return;
    running_ = false;
    if (rest_.isActive()) return rest_.cancel();
    leave();
}

void FrameTicker::restFor(int frames) {
    if (frames <= 0) return;
    restUntil([this, frames](std::function<void()> wake) {
        return scheduler_.singleShot((frames + 1) * interval_, this, std::move(wake));
    });
}

void FrameTicker::restUntil(const std::function<core::TimerHandle(std::function<void()>)>& arm) {
    if (!running_ || rest_.isActive()) return;
    leave();
    rest_ = arm([this] {
        join();
        tick_();
    });
}

void FrameTicker::wake() {
    if (!rest_.isActive()) return;
    rest_.cancel();
    join();
}

// A freshly shown window counts as exposed until the window system says otherwise.
void FrameTicker::watchWindow() {
    unexposed_ = false;
    QWidget* window = widget_->window();
    MotionAudience::shared().watch(window);
    QWindow* handle = window->windowHandle();
    if (handle == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = handle;
    if (handle) handle->installEventFilter(this);
}

bool FrameTicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Show) {
        watchWindow();
        sync();
    } else if (watched == widget_ && event->type() == QEvent::Hide) {
        sync();
    } else if (watched == window_ && event->type() == QEvent::Expose) {
        unexposed_ = !window_->isExposed();
        sync();
    }
    return false;
}

}  // namespace tavlo::surfaces
