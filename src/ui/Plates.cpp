#include "ui/Plates.h"

#include <QPainter>
#include <algorithm>

namespace tavlo::ui {
namespace {

// How far along each side a corner reaches, in radii, and where its control
// points sit along that reach: together they put the corner's middle where a
// circular arc's would be.
constexpr double kReach = 1.28;
constexpr double kControl = 0.29;

}  // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    if (rect.isEmpty()) return path;
    const double a = std::min({radius * kReach, rect.width() / 2, rect.height() / 2});
    const double c = a * kControl;
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    path.moveTo(l + a, t);
    path.lineTo(r - a, t);
    path.cubicTo(r - c, t, r, t + c, r, t + a);
    path.lineTo(r, b - a);
    path.cubicTo(r, b - c, r - c, b, r - a, b);
    path.lineTo(l + a, b);
    path.cubicTo(l + c, b, l, b - c, l, b - a);
    path.lineTo(l, t + a);
    path.cubicTo(l, t + c, l + c, t, l + a, t);
    path.closeSubpath();
    return path;
}

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    const double radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void paintPlate(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& border,
                double borderWidth) {
    const auto shape = [radius](const QRectF& area, double inset) {
        return radius < 0 ? capsule(area) : continuousRoundedRect(area, std::max(0.0, radius - inset));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape(rect, 0), fill);
    if (borderWidth > 0 && border.alpha() > 0) {
        const double half = borderWidth / 2;
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape(rect.adjusted(half, half, -half, -half), half));
    }
    painter.restore();
}

}  // namespace tavlo::ui
