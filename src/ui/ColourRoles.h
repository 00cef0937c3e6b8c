#pragma once

#include <QColor>

#include "ui/ColorScheme.h"

namespace tavlo::ui {

// What a colour is for, the one vocabulary of every view; roleColour() gives
// its shade in either scheme. A view asks at paint time, or holds the colour
// through followScheme (ui/SchemeFollowing.h), so a change of scheme reaches it.
enum class ColourRole {
    // The scheme palette's text, and the same at 60 %, 30 % and the secondary at 35 % (empty marks, disabled symbols).
    text,
    secondaryText,
    tertiaryText,
    faintSecondaryText,
    // Black in the light scheme, white in the dark one.
    contrast,
    // A failure the user should read.
    error,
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
    // The desktop's signal colours, the same in both schemes.
    blue,
    green,
    orange,
    red,
    gray,
    purple,
    indigo,
    yellow,
};

QColor roleColour(ColourRole role, ColorScheme scheme);

}  // namespace tavlo::ui
