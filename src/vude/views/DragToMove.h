#pragma once

#include <QPoint>

#include "vude/views/PointerDrag.h"

class QMouseEvent;
class QWidget;

namespace tavlo::vude::views {

// Moves a window with the pointer dragging it (`PointerDrag`): the point pressed stays under the pointer. The
// application moves the window itself while it holds the pointer, rather than handing the move to the window
// manager (`QWindow::startSystemMove`): that move ends with a release the window manager takes, so a drag let go
// quickly left the window glued to the pointer, and the next click went to the window manager or was read by Qt
// as the release it had missed.
class DragToMove {
public:
    void press(const QMouseEvent& event, const QWidget& window);
    // True while this press moves the window.
    bool move(const QMouseEvent& event, QWidget& window);
    void release();

private:
    PointerDrag drag_;
    QPoint windowAtPress_;
};

}  // namespace tavlo::vude::views
