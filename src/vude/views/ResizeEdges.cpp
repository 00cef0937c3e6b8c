#include "vude/views/ResizeEdges.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "vude/views/PointerDrag.h"

namespace tavlo::vude::views {
namespace {

// One band: dragged, its edges of the window follow the pointer.
class Grip : public QWidget {
public:
    Grip(QWidget* window, Qt::Edges edges) : QWidget(window), edges_(edges) {
        setObjectName(QStringLiteral("windowResizeEdge"));
        setCursor(ResizeEdges::cursorFor(edges));
        setFocusPolicy(Qt::NoFocus);
    }
    Qt::Edges edges() const { return edges_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        drag_.press(*event);
        atPress_ = window()->geometry();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (const std::optional<QPoint> travelled = drag_.travelled(*event)) {
            QWidget* resizing = window();
            resizing->setGeometry(
                ResizeEdges::resized(atPress_, edges_, *travelled, resizing->minimumSize(), resizing->maximumSize()));
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { drag_.release(); }

private:
    Qt::Edges edges_;
    PointerDrag drag_;
    QRect atPress_;
};

// One side of a window from `start` (its left or top) to `end` (its right or bottom, past the last pixel), with
// the `start` or `end` edge moved by `by` as far as the side's bounds let it.
std::pair<int, int> resizedSide(int start, int end, bool movesStart, bool movesEnd, int by, int minimum, int maximum) {
    if (movesStart) return {end - std::clamp(end - (start + by), minimum, maximum), end};
    if (movesEnd) return {start, start + std::clamp(end + by - start, minimum, maximum)};
    return {start, end};
}

}  // namespace

ResizeEdges::ResizeEdges(QWidget* window) : QObject(window), window_(window) {
    for (const Qt::Edges edges : {Qt::Edges(Qt::TopEdge), Qt::Edges(Qt::BottomEdge), Qt::Edges(Qt::LeftEdge),
                                  Qt::Edges(Qt::RightEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                                  Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
        grips_.append(new Grip(window, edges));
    window->installEventFilter(this);
    place();
}

QRect ResizeEdges::bandRect(QSize size, Qt::Edges edges) {
    const int width = size.width();
    const int height = size.height();
    // Corners take a square of two bands, so they are easy to catch.
    const int corner = 2 * band;
    const int left = edges.testFlag(Qt::LeftEdge) ? 0 : edges.testFlag(Qt::RightEdge) ? width - band : corner;
    const int top = edges.testFlag(Qt::TopEdge) ? 0 : edges.testFlag(Qt::BottomEdge) ? height - band : corner;
    const bool horizontalOnly = !edges.testFlag(Qt::LeftEdge) && !edges.testFlag(Qt::RightEdge);
    const bool verticalOnly = !edges.testFlag(Qt::TopEdge) && !edges.testFlag(Qt::BottomEdge);
    if (horizontalOnly) return {corner, top, std::max(0, width - 2 * corner), band};
    if (verticalOnly) return {left, corner, band, std::max(0, height - 2 * corner)};
    return {edges.testFlag(Qt::LeftEdge) ? 0 : width - corner, edges.testFlag(Qt::TopEdge) ? 0 : height - corner,
            corner, corner};
}

Qt::CursorShape ResizeEdges::cursorFor(Qt::Edges edges) {
    const bool top = edges.testFlag(Qt::TopEdge);
    const bool bottom = edges.testFlag(Qt::BottomEdge);
    const bool left = edges.testFlag(Qt::LeftEdge);
    const bool right = edges.testFlag(Qt::RightEdge);
    if ((top && left) || (bottom && right)) return Qt::SizeFDiagCursor;
    if ((top && right) || (bottom && left)) return Qt::SizeBDiagCursor;
    if (top || bottom) return Qt::SizeVerCursor;
    return Qt::SizeHorCursor;
}

QRect ResizeEdges::resized(const QRect& start, Qt::Edges edges, QPoint by, QSize minimum, QSize maximum) {
    const auto [left, right] = resizedSide(start.left(), start.left() + start.width(), edges.testFlag(Qt::LeftEdge),
                                           edges.testFlag(Qt::RightEdge), by.x(), minimum.width(), maximum.width());
    const auto [top, bottom] = resizedSide(start.top(), start.top() + start.height(), edges.testFlag(Qt::TopEdge),
                                           edges.testFlag(Qt::BottomEdge), by.y(), minimum.height(), maximum.height());
    return {left, top, right - left, bottom - top};
}

bool ResizeEdges::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::ChildAdded:
            // A child added later stands above the bands until they are raised again.
            for (QWidget* grip : grips_) grip->raise();
            break;
        default:
            break;
    }
    return false;
}

void ResizeEdges::place() {
    for (QWidget* grip : grips_) {
        grip->setGeometry(bandRect(window_->size(), static_cast<Grip*>(grip)->edges()));
        grip->raise();
    }
}

}  // namespace tavlo::vude::views
