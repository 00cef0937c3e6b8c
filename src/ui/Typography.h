#pragma once

#include <QFont>

namespace tavlo::ui {

// The system font at `points` logical pixels (the design's point sizes) and
// the given weight.
QFont font(double points, QFont::Weight weight = QFont::Normal);

}  // namespace tavlo::ui
