#pragma once

#include <QColor>

#include "ui/ColorScheme.h"

class QPalette;

namespace tavlo::ui {

// What a colour is for, the one vocabulary of every view; roleColour() gives
// its shade in either scheme. A view asks at paint time, or holds the colour
// through followScheme (ui/SchemeFollowing.h), so a change of scheme reaches it.
// Every role comes from the table but the palette's own (the last two), which
// are read from the palette a widget sits in, so a desktop palette keeps them.
enum class ColourRole {
    // The scheme palette's text, and the same at 60 %, 30 % and the secondary at 35 % (empty marks, disabled symbols).
    // The last two read under 4.5:1, so they draw marks only, never a text.
    text,
    secondaryText,
    tertiaryText,
    faintSecondaryText,
    // Black in the light scheme, white in the dark one.
    contrast,
    // Status texts and their symbols, each a shade of its signal colour (red, orange, green) that reads
    // at least 4.5:1 on the window, the cards and the signal's own faint plate over either, in its scheme:
    // a failure the user should read; something that needs the user's attention but has not failed; a
    // state that is as it should be.
    error,
    warning,
    success,
    // The lime of fills, plates and marks; it as text and symbols; text and symbols on it.
    accent,
    accentText,
    accentInk,
    // The welcome window's highlight as text and symbols: lavender in the dark scheme, the accent text in the light.
    highlightText,
    // The scheme's window, the settings sidebar, and the card plates, strokes and hairlines over the window.
    base,
    sidebar,
    card,
    stroke,
    hairline,
    // The desktop's signal colours, the same in both schemes: fills, plates, tiles and marks, never text
    // (their text tones are the status roles above).
    blue,
    green,
    orange,
    red,
    gray,
    purple,
    indigo,
    yellow,
    // The palette's selection and call-to-action colour; its placeholder text, for text that
    // explains or qualifies the text beside it (it may be the text made transparent, and stays so).
    paletteAccent,
    paletteSecondaryText,
};

// The shade of `role` in `scheme`; a palette's own role as the scheme's palette holds it.
QColor roleColour(ColourRole role, ColorScheme scheme);
// The shade of `role` for a widget painted in `palette`: a palette's own role
// from the palette, every other from the table in the scheme the palette paints.
QColor roleColour(ColourRole role, const QPalette& palette);
// True when the palette paints light text on a dark window.
bool isDark(const QPalette& palette);

}  // namespace tavlo::ui
