#pragma once

#include <QMargins>
#include <QPointF>
#include <QRect>

namespace tavlo::platform {

// X reports device pixels; everything above the platform layer works in Qt's
// logical ones. Qt keeps each screen's top-left corner and divides its size by
// the screen's device pixel ratio, so a place converts by the ratio of the
// screen it lies on (the primary screen's when it lies on none). These read
// the screens Qt knows, which change only on the main thread when a display
// comes or goes; a worker may call them.
QPointF logicalPosition(QPointF device);
QPointF devicePosition(QPointF logical);
// The smallest logical rectangle that covers the device one.
QRect logicalRect(const QRect& device);
// Margins that lie beside `device`, rounded up so they still cover them.
QMargins logicalMargins(const QMargins& margins, const QRect& device);

}  // namespace tavlo::platform
