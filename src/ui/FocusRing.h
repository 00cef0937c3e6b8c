#pragma once

#include <QColor>
#include <QRectF>
#include <functional>

class QPainter;
class QWidget;

namespace tavlo::ui {

// The ring a control that has the keyboard's focus draws round itself: a
// border 2 wide of `ink`, wholly inside `rect`, with the control's own
// corners of `radius` (a capsule for a negative radius).
void paintFocusRing(QPainter& painter, const QRectF& rect, double radius, const QColor& ink);

// Draws that ring over a control that does not paint itself (a stock button
// or list) while it has the focus, in the ink `ink` gives at paint time.
void showFocusRing(QWidget& control, double radius, std::function<QColor()> ink);
// That ring in the accent's ink of the scheme the control's palette paints, for controls outside the kit's windows.
void showAccentFocusRing(QWidget& control, double radius);

}  // namespace tavlo::ui
