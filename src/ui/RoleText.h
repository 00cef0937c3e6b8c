#pragma once

#include "ui/ColourRoles.h"

class QWidget;

namespace tavlo::ui {

// The widget's text (on any background, and its buttons' text, and mask icons
// drawn in the text colour) in `role`'s colour for the palette it sits in, at
// `opacity` of its own, held through each change of scheme.
void useRoleColour(QWidget& widget, ColourRole role, double opacity = 1.0);

}  // namespace tavlo::ui
