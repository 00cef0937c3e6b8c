#pragma once

#include <QColor>

// The accent colours the vude and the island views share, and the ink that
// outlines, dividers and faint fills are drawn in.
namespace tavlo::surfaces::colors {

// Lime green, sRGB (221, 244, 139).
QColor accent();
// Text and symbols drawn on an accent fill.
QColor accentInk();
// The accent as text: a dark olive on light backgrounds, the accent itself on dark ones.
QColor accentText(bool dark);
// Black in the light scheme, white in the dark one, at `opacity`.
QColor ink(bool dark, double opacity = 1);
QColor withOpacity(QColor colour, double opacity);
// Primary text and symbols: ink at full strength.
QColor primary(bool dark);
// Secondary text and symbols: ink at 55 %.
QColor secondary(bool dark);

QColor green();
QColor orange();
QColor red();

}  // namespace tavlo::surfaces::colors
