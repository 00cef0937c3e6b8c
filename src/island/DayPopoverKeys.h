#pragma once

namespace tavlo::island {

// Whether the vude's day popover, as it opens, takes the keyboard from the window that has it: opened by a key
// press it does, so that its controls are reached from the keyboard at once.
enum class DayPopoverKeys { leftWhereTheyAre, taken };

}  // namespace tavlo::island
