#pragma once

#include <QRect>
#include <optional>

class QScreen;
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

// `window` stays on top of tavlo's other windows and keeps its band of the screen while it shows (the vude strip):
// the others open beside it, never under it, and those fitted to a screen's room move out from under it as it
// shows or moves. One window keeps a band at a time; another replaces it, and none (nullptr) ends it.
void keepClearOf(QWidget* window);

// The larger part of `area` beside `band`: above or below a band lying along the screen, left or right of one
// standing up; the whole area when the band lies outside it or leaves nothing beside it.
QRect roomBeside(const QRect& area, const QRect& band);

// The screen's available area in whole logical pixels that lie on it. At a fractional scale Qt rounds the area's size
// to whole logical pixels, as often up as down: a window ending at a last pixel rounded up ends past the screen.
QRect availableArea(const QScreen& screen);

// The room tavlo's windows take on `screen`: its available area, less the band kept while its keeper shows there.
QRect windowRoom(const QScreen& screen);

// fitOnScreen into the room tavlo's windows take on `screen`.
void fitOnScreen(QWidget& window, const QScreen& screen, WindowPlace place);

}  // namespace tavlo::ui
