#include "onboarding/welcome/CanvasTimeline.h"

#include <QEvent>
#include <QWidget>

#include "core/Dates.h"

namespace tavlo::onboarding::welcome {

CanvasTimeline::CanvasTimeline(QWidget* widget, core::Clock& clock, core::Scheduler& scheduler,
                               std::function<std::chrono::milliseconds()> interval, std::function<void(double)> tick)
    : QObject(widget),
      widget_(widget),
      clock_(clock),
      scheduler_(scheduler),
      interval_(std::move(interval)),
      tick_(std::move(tick)) {
    widget_->installEventFilter(this);
    fire();
}

bool CanvasTimeline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Show) {
        fire();
        schedule();
    } else if (watched == widget_ && event->type() == QEvent::Hide) {
        timer_.cancel();
    }
    return QObject::eventFilter(watched, event);
}

void CanvasTimeline::fire() {
    tick_(core::secondsSinceReferenceDate(clock_.now()));
}

void CanvasTimeline::schedule() {
    timer_.cancel();
    timer_ = scheduler_.singleShot(interval_(), this, [this] {
        fire();
        if (widget_->isVisible()) schedule();
    });
}

}  // namespace tavlo::onboarding::welcome
