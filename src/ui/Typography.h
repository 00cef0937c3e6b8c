#pragma once

#include <QFont>

namespace tavlo::ui {

// The system font at `points` logical pixels (the design's point sizes) and
// the given weight.
QFont font(double points, QFont::Weight weight = QFont::Normal);
// The caption size: `base` at 85 %.
QFont captionFont(QFont base);

}  // namespace tavlo::ui
