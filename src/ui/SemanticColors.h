#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tavlo::ui {

// What a colour says rather than what it is; each has a shade for the light
// and one for the dark scheme.
enum class SemanticColor {
    // A failure the user should read.
    error,
    // Something that needs the user's attention but has not failed.
    warning,
    // The selection and call-to-action colour of the palette.
    accent,
    // Text that explains or qualifies the text next to it.
    secondary,
};

// True when the palette paints light text on a dark window.
bool isDark(const QPalette& palette);
// The colour of `role` in the scheme the palette paints.
QColor semanticColor(SemanticColor role, const QPalette& palette);
// The widget's text (on any background, and its buttons' text, and mask icons
// drawn in the text colour) in `role`'s colour, at `opacity` of its own.
void useSemanticColor(QWidget& widget, SemanticColor role, double opacity = 1.0);

}  // namespace tavlo::ui
