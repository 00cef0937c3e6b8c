#include "app/SharedIsland.h"

#include "island/MokuNotchIsland.h"

namespace tavlo::app {

void SharedIsland::show() {
    island::MokuNotchIsland::shared().show();
}

void SharedIsland::hide() {
    island::MokuNotchIsland::shared().hide();
}

void SharedIsland::open() {
    // Chosen in the status menu: the keyboard goes with what opens.
    island::MokuNotchIsland::shared().open(std::nullopt, island::DayPopoverKeys::kept);
}

}  // namespace tavlo::app
