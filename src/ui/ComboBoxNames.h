#pragma once

namespace tavlo::ui {

// A drop-down list given an accessible name is heard by that name, and its choice as its value. Qt's own element
// for it reads the choice as the name on Linux and the name set on it is lost. Installed once by the shell.
void installComboBoxNames();

}  // namespace tavlo::ui
