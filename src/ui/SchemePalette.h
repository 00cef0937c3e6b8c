#pragma once

#include <QPalette>
#include <optional>

#include "ui/ColorScheme.h"

namespace tavlo::ui {

// The Fusion palette that stands for a light or dark scheme.
QPalette fusionPalette(ColorScheme scheme);

// Gives the application, and with it every open window, that scheme's
// palette; none hands the choice back to the desktop's own palette.
void paintApplication(std::optional<ColorScheme> scheme);

}  // namespace tavlo::ui
