#pragma once

#include <QPoint>
#include <QPointF>
#include <optional>

class QMouseEvent;

namespace tavlo::vude::views {

// A left-button drag on a widget, as far as the pointer has travelled since the press. It counts only once the
// pointer has gone past the drag distance with the button still held, so a press, a tap, a click or a touchpad's
// jitter drag nothing.
class PointerDrag {
public:
    void press(const QMouseEvent& event);
    // How far the pointer has travelled since the press, in logical pixels; nothing before the drag distance, with
    // no press or once the button is up.
    std::optional<QPoint> travelled(const QMouseEvent& event);
    void release();

private:
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

}  // namespace tavlo::vude::views
