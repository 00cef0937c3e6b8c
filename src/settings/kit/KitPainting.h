#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace tavlo::settings::kit {

// A rectangle with continuous corners: each corner curve starts further out
// than a circular arc of `radius` would and bends more gently into the sides.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);
QPainterPath capsule(const QRectF& rect);

// Fills `shape` and strokes a border of `width` entirely inside it.
void fillWithInnerBorder(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& border,
                         double width);

}  // namespace tavlo::settings::kit
