#include "surfaces/MokuIslandShape.h"

#include <QPainter>

#include <algorithm>

namespace tavlo::surfaces {

QPainterPath MokuIslandShape::path(const QRectF& r) const {
    const double t = std::min(r.width() * 0.25, top);
    const double b = std::min({r.width() * 0.25, (r.height() - t) / 1.5, bottom});
    QPainterPath path(r.topLeft());
    path.quadTo({r.left() + t, r.top()}, {r.left() + t, r.top() + t});
    path.lineTo(r.left() + t, r.bottom() - b);
    path.quadTo({r.left() + t, r.bottom()}, {r.left() + t + b, r.bottom()});
    path.lineTo(r.right() - t - b, r.bottom());
    path.quadTo({r.right() - t, r.bottom()}, {r.right() - t, r.bottom() - b});
    path.lineTo(r.right() - t, r.top() + t);
    path.quadTo({r.right() - t, r.top()}, {r.right(), r.top()});
    path.closeSubpath();
    return path;
}

}  // namespace tavlo::surfaces
