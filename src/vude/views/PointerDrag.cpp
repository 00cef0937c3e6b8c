#include "vude/views/PointerDrag.h"

#include <QApplication>
#include <QMouseEvent>

namespace tavlo::vude::views {

void PointerDrag::press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return;
    pressedAt_ = event.globalPosition();
    dragging_ = false;
}

std::optional<QPoint> PointerDrag::travelled(const QMouseEvent& event) {
    if (!pressedAt_) return std::nullopt;
    if (!event.buttons().testFlag(Qt::LeftButton)) {
        release();
        return std::nullopt;
    }
    const QPointF travelled = event.globalPosition() - *pressedAt_;
    if (!dragging_ && travelled.manhattanLength() < QApplication::startDragDistance()) return std::nullopt;
    dragging_ = true;
    return travelled.toPoint();
}

void PointerDrag::release() {
    pressedAt_.reset();
    dragging_ = false;
}

}  // namespace tavlo::vude::views
