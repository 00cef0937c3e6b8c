#pragma once

class QWidget;

namespace tavlo::surfaces {

// Draws `widget` anew into its window's backing store and shows it at once,
// without Qt's repaint of the window. Qt begins each repaint by waiting for
// the display server to have read the last picture it sent through shared
// memory (a round trip on X), which wakes the program two or three times a
// frame. A small widget whose frames come one at a time while the rest of
// its window stands still, such as the face, does without: the server has
// long read a picture sent a frame before, and were it still behind, it would
// at worst show part of the next frame a moment early. Everything of the
// window that overlaps the widget is drawn as a repaint would draw it. False,
// and nothing done, where the window is not on screen yet or its scale would
// put the widget between device pixels: the caller then asks for an ordinary
// repaint.
bool repaintInPlace(QWidget& widget);

}  // namespace tavlo::surfaces
