#pragma once

#include "app/ports/ZiboVude.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::app::placeholders {

// The appearance the user chose under "mokuVude.appearance".
class PlaceholderVudeAppearance : public ports::ZiboVudeAppearance {
public:
    explicit PlaceholderVudeAppearance(core::Preferences& preferences) : preferences_(preferences) {}
    std::optional<Appearance> appearance() const override;
    void apply() override;

private:
    core::Preferences& preferences_;
};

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
