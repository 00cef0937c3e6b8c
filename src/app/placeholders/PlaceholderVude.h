#pragma once

#include "app/ports/ZiboVude.h"

namespace tavlo::app::placeholders {

// No vude strip exists yet, so there is nothing to place a window beside.
class PlaceholderVudeLocal : public ports::ZiboVudeLocal {
public:
    void positionSettings(QWidget*) override {}
};

// Removes the window manager's minimise and maximise buttons and adds one
// close button ("Kapat") at the right end of the window's top edge.
class PlaceholderWindowControls : public ports::ZiboVudeWindowControls {
public:
    void install(QWidget* window) override;
};

}  // namespace tavlo::app::placeholders
