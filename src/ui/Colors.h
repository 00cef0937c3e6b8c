#pragma once

#include <QColor>
#include <QList>

// Every colour the program paints with, by what it is for, in both schemes.
// Views read them by role (ui/ColourRoles.h), whose table takes its shades
// from here.
namespace tavlo::ui::colors {

// Lime green, sRGB (221, 244, 139): fills, plates and marks.
QColor accent();
// Text and symbols drawn on an accent fill.
QColor accentInk();
// The accent as text and symbols: a darker shade of the lime's hue on light
// backgrounds, where the lime itself would not read, the lime on dark ones.
QColor accentText(bool dark);
// The welcome window's highlight in the dark scheme.
QColor lavender();
// Black in the light scheme, white in the dark one, at `opacity`.
QColor ink(bool dark, double opacity = 1);
// `colour` with its own opacity scaled by `opacity`.
QColor withOpacity(QColor colour, double opacity);
// Primary text and symbols: ink at full strength.
QColor primary(bool dark);
// How strong secondary text and symbols are beside primary ones: at 60 % they
// still read 4.5:1 on the cards and fields of either scheme.
inline constexpr double kSecondaryStrength = 0.6;
// Secondary text and symbols: ink at that strength.
QColor secondary(bool dark);
// Failures the user should read: the desktop's red, a shade lighter on dark.
QColor error(bool dark);

// The desktop's signal colours, the same in both schemes: state marks, icon
// tiles, recording dots.
QColor red();
QColor green();
QColor orange();
QColor blue();
QColor gray();
QColor purple();
QColor indigo();
QColor yellow();

// The scheme's window colours behind the palette: the dark scheme's, and the
// settings sidebar and island panel in each scheme.
QColor darkWindow();
QColor darkBase();
QColor darkText();
QColor darkDisabledText();
QColor darkHighlight();
QColor sidebar(bool dark);
QColor islandBackground(bool dark);
// A neutral grey at `opacity` that reads on both schemes: card plates, scroll handles.
QColor neutral(double opacity);
// Shadows and scrims, black at `opacity` in both schemes.
QColor shadow(double opacity);
// The shade laid over the desktop around a spotlit window.
QColor spotlightDimming();

// The assistant's glow: the stops of the ring around a live conversation and of
// the screen aura, the first repeated last so a sweep has no seam.
QList<QColor> liveRingStops();
QList<QColor> screenAuraStops();

// What a weather symbol is drawn in: sun, moon, rain, snow, anything else.
QColor sunshine();
QColor moonlight();
QColor rain();
QColor snow();
QColor overcast();

}  // namespace tavlo::ui::colors
