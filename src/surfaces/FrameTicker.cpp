#include "surfaces/FrameTicker.h"

#include <QEvent>
#include <QWidget>

namespace tavlo::surfaces {

FrameTicker::FrameTicker(QWidget* widget, core::Scheduler& scheduler, std::chrono::milliseconds interval,
                         std::function<bool()> wanted, std::function<void()> tick)
    : QObject(widget),
      widget_(widget),
      scheduler_(scheduler),
      interval_(interval),
      wanted_(std::move(wanted)),
      tick_(tick ? std::move(tick) : [widget] { widget->update(); }) {
    widget_->installEventFilter(this);
}

void FrameTicker::sync() {
    const bool run = widget_->isVisible() && wanted_();
    if (run == timer_.isActive()) return;
    if (!run) return timer_.cancel();
    timer_ = scheduler_.repeating(interval_, widget_, tick_);
}

bool FrameTicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) sync();
    return false;
}

}  // namespace tavlo::surfaces
