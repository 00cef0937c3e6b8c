#pragma once

#include <QFont>

namespace tavlo::ui {

// The system font at `points` logical pixels (the design's point sizes) and
// the given weight.
QFont font(double points, QFont::Weight weight = QFont::Normal);
// The desktop's monospaced font, likewise. A desktop may name a family that is
// not installed, or one that is proportional: the font is then an installed
// family whose digits and Latin letters all have one width, never the
// proportional default.
QFont monospacedFont(double points, QFont::Weight weight = QFont::Normal);
// The same at the desktop's own size for it.
QFont monospacedSystemFont();
// The caption size: `base` at 85 %.
QFont captionFont(QFont base);

}  // namespace tavlo::ui
