#include "vude/views/DragToMove.h"

#include <QWidget>

namespace tavlo::vude::views {

void DragToMove::press(const QMouseEvent& event, const QWidget& window) {
    drag_.press(event);
    windowAtPress_ = window.window()->pos();
}

bool DragToMove::move(const QMouseEvent& event, QWidget& window) {
    const std::optional<QPoint> travelled = drag_.travelled(event);
    if (!travelled) return false;
    window.window()->move(windowAtPress_ + *travelled);
    return true;
}

void DragToMove::release() {
    drag_.release();
}

}  // namespace tavlo::vude::views
