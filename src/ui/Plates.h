#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace tavlo::ui {

// A rectangle with continuous corners: each corner curve starts further out
// than a circular arc of `radius` would and bends more gently into the sides.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);
QPainterPath capsule(const QRectF& rect);

// The one rounded plate every view paints: `rect` filled with continuous
// corners of `radius` (a capsule for a negative radius), and a border of
// `borderWidth` stroked wholly inside its edge; a transparent border draws none.
void paintPlate(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                const QColor& border = Qt::transparent, double borderWidth = 1);

}  // namespace tavlo::ui
