#include "ui/kit/WindowOutline.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

#include "platform/CompositingWatch.h"

namespace tavlo::ui::kit {
namespace {

platform::CompositingWatch* installedWatch = nullptr;

}  // namespace

void useCompositingWatch(platform::CompositingWatch* watch) {
    installedWatch = watch;
}

platform::CompositingWatch* installedCompositingWatch() {
    return installedWatch;
}

WindowOutline::WindowOutline(QWidget* window, platform::CompositingWatch& compositing,
                             std::function<QPainterPath()> outline)
    : QObject(window), window_(window), compositing_(compositing), outline_(std::move(outline)) {
    window->installEventFilter(this);
    connect(&compositing, &platform::CompositingWatch::compositedChanged, this, [this] {
        refresh();
        // The background turns opaque or clear with the mask.
        window_->update();
    });
    refresh();
}

bool WindowOutline::opaque() const {
    return !compositing_.composited();
}

void WindowOutline::refresh() {
    if (compositing_.composited()) {
        window_->clearMask();
        return;
    }
    const QRegion shape(outline_().toFillPolygon().toPolygon());
    if (window_->mask() != shape) window_->setMask(shape);
}

bool WindowOutline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) refresh();
    return false;
}

}  // namespace tavlo::ui::kit
