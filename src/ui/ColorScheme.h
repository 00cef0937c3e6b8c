#pragma once

namespace tavlo::ui {

// The two schemes every surface paints for.
enum class ColorScheme { light, dark };

}  // namespace tavlo::ui
