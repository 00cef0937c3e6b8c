#pragma once

#include <QObject>
#include <QRect>
#include <Qt>

class QWidget;

namespace tavlo::vude::views {

// A frameless window has no border of the window manager's to be resized by:
// bands along its edges and corners, above its content, start a resize by the
// window manager (`QWindow::startSystemResize`) when pressed, and show the
// resize cursor of their edge or corner. The window's minimum size holds, since
// the window manager reads it from the window. Lives as long as the window.
class ResizeEdges : public QObject {
public:
    static constexpr int band = 6;

    explicit ResizeEdges(QWidget* window);

    // The band of `edges` (one edge, or two for a corner) in a window of `size`, in the window's coordinates.
    static QRect bandRect(QSize size, Qt::Edges edges);
    static Qt::CursorShape cursorFor(Qt::Edges edges);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* window_;
    QList<QWidget*> grips_;
};

}  // namespace tavlo::vude::views
