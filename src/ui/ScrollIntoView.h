#pragma once

#include <QRect>

class QScrollArea;

namespace tavlo::ui {

// Scrolls `frame` only as far as needed for `shown`, a rectangle in the
// coordinates of the frame's widget, to stand whole in view.
void scrollIntoView(QScrollArea& frame, const QRect& shown);

}  // namespace tavlo::ui
