#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace tavlo::ui {

// The frame a window takes in `area`, a screen's available area: `wanted` shrunk to the area but never
// below `least`, at `origin` (centred in the area when there is none) and moved only as far as it must
// be to lie inside the area. A frame still larger than the area keeps its top-left corner inside, so
// its title bar stays on the screen and the window can always be moved.
QRect fittedFrame(QSize wanted, QSize least, const QRect& area, std::optional<QPoint> origin = std::nullopt);

enum class WindowPlace {
    // In the middle of the screen's available area.
    centred,
    // Where it is now, moved only as far as it must be.
    asPlaced,
};

// Fits the top-level `window` into `area`, the available area of the screen it opens on, by fittedFrame,
// down to its minimum size: now, and once more when the window manager has framed it, since only then
// are its title bar and borders known. A move or resize by the user later is left alone; the next call
// fits the window again.
void fitOnScreen(QWidget& window, const QRect& area, WindowPlace place);

}  // namespace tavlo::ui
