#pragma once

namespace tavlo::island {

// Whether the vude's popover, as it opens, takes the keyboard from the window that has it: opened by a key press it
// does, so that its controls are reached from the keyboard at once, and gives it back to that window as it closes
// (`taken`); opened by the program's front door (the welcome's last page, a second start, the status menu) it takes
// it and gives it back to no window (`kept`).
enum class DayPopoverKeys { leftWhereTheyAre, taken, kept };

}  // namespace tavlo::island
