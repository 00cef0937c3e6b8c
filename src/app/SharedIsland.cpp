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
    island::MokuNotchIsland::shared().open();
}

}  // namespace tavlo::app
