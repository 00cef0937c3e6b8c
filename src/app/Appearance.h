#pragma once

#include <QPalette>
#include <optional>

namespace tavlo::app {

enum class Appearance { Light, Dark };

// The Fusion palette that stands for a light or dark appearance.
QPalette fusionPalette(Appearance appearance);

// Gives the application, and with it every open window, that appearance;
// none hands the choice back to the desktop's own palette.
void applyApplicationAppearance(std::optional<Appearance> appearance);

}  // namespace tavlo::app
