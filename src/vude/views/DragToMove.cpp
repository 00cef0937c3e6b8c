#include "vude/views/DragToMove.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tavlo::vude::views {

void DragToMove::press(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) pressedAt_ = event.globalPosition();
}

bool DragToMove::move(const QMouseEvent& event, QWidget& window) {
    if (!pressedAt_) return false;
    if (!event.buttons().testFlag(Qt::LeftButton)) {
        pressedAt_.reset();
        return false;
    }
    if ((event.globalPosition() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return false;
    pressedAt_.reset();
    // A platform without moves by the window manager leaves the window where it is.
    if (QWindow* handle = window.window()->windowHandle()) handle->startSystemMove();
    return true;
}

void DragToMove::release() {
    pressedAt_.reset();
}

}  // namespace tavlo::vude::views
