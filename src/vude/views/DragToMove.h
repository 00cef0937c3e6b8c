#pragma once

#include <QPointF>
#include <optional>

class QMouseEvent;
class QWidget;

namespace tavlo::vude::views {

// Moves a window through the window manager (`QWindow::startSystemMove`) when
// the pointer, pressed on it, travels past the drag distance with the left
// button still held. A press alone starts nothing: the window manager would
// otherwise take the move over with no button left to end it, and a tap, a
// click or a double-click would leave the window following the pointer.
class DragToMove {
public:
    void press(const QMouseEvent& event);
    // True when this move passed the drag distance and asked the window manager to move the window.
    bool move(const QMouseEvent& event, QWidget& window);
    void release();

private:
    std::optional<QPointF> pressedAt_;
};

}  // namespace tavlo::vude::views
