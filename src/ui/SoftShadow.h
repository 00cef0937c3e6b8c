#pragma once

#include <QImage>
#include <QPointF>

class QPainter;
class QPainterPath;
class QColor;

namespace tavlo::ui {

// The picture softened by a blur of about `radius` logical points.
QImage blurred(const QImage& image, double radius);

// Paints `shape` (a picture with its own device pixel ratio) blurred by
// `radius` at `origin`: a shadow or a glow.
void paintSoftShadow(QPainter& painter, const QImage& shape, QPointF origin, double radius);

// A shadow of `path` in `colour`, blurred by `radius` and moved by `offset`.
void paintPathShadow(QPainter& painter, const QPainterPath& path, const QColor& colour, double radius, QPointF offset);

}  // namespace tavlo::ui
