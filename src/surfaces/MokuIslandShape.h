#pragma once

#include <QPainterPath>
#include <QRectF>

class QColor;
class QPainter;

namespace tavlo::surfaces {

// The island's outline: a top edge across the full width, concave shoulders
// of radius `top` curving down into the body, and rounded lower corners of
// radius `bottom`, all quadratic curves. The settings page's island preview
// draws it too (shoulder 5, corner 8).
struct MokuIslandShape {
    double top = 0;
    double bottom = 0;

    // The shoulder is at most a quarter of the width; the corner also fits
    // into the height below the shoulder, at most (height − shoulder) / 1.5.
    QPainterPath path(const QRectF& rect) const;
};

}  // namespace tavlo::surfaces
