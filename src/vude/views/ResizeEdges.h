#pragma once

#include <QObject>
#include <QRect>
#include <Qt>

class QWidget;

namespace tavlo::vude::views {

// A frameless window has no border of the window manager's to be resized by:
// bands along its edges and corners, above its content, show the resize cursor
// of their edge or corner and, dragged (`PointerDrag`), move that edge or corner
// with the pointer, never past the window's minimum or maximum size. The
// application resizes the window itself while it holds the pointer, for the
// reason `DragToMove` gives. Lives as long as the window.
class ResizeEdges : public QObject {
public:
    static constexpr int band = 6;

    explicit ResizeEdges(QWidget* window);

    // The band of `edges` (one edge, or two for a corner) in a window of `size`, in the window's coordinates.
    static QRect bandRect(QSize size, Qt::Edges edges);
    static Qt::CursorShape cursorFor(Qt::Edges edges);
    // `start` with its `edges` moved by `by`, as far as `minimum` and `maximum` let them go; the opposite edges stay.
    static QRect resized(const QRect& start, Qt::Edges edges, QPoint by, QSize minimum, QSize maximum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* window_;
    QList<QWidget*> grips_;
};

}  // namespace tavlo::vude::views
