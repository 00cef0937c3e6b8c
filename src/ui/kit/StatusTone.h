#pragma once

#include "ui/ColourRoles.h"

namespace tavlo::ui::kit {

// How a state or a message is written: its text and symbol in `text`, on a faint plate of `signal`.
// The signal colours themselves are too light to read as text on a light plate, so each state pairs
// its signal with the status text role made for it.
struct StatusTone {
    ColourRole text;
    ColourRole signal;
};

namespace tones {
inline constexpr StatusTone failure{ColourRole::error, ColourRole::red};
inline constexpr StatusTone caution{ColourRole::warning, ColourRole::orange};
inline constexpr StatusTone granted{ColourRole::success, ColourRole::green};
// Still being asked: a grey plate, its text at full strength, which the secondary text would not keep on it.
inline constexpr StatusTone pending{ColourRole::text, ColourRole::secondaryText};
}  // namespace tones

}  // namespace tavlo::ui::kit
