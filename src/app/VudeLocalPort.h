#pragma once

#include "app/ports/ZiboVude.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace tavlo::app {

class ShellDrawer;

// The shell's vude port over the one vude owner; the strip's settings button
// runs the shell's toggle, and the widgets' settings open the drawer
// controller's Widgets page.
class VudeLocalPort : public ports::ZiboVudeLocal {
public:
    explicit VudeLocalPort(ShellDrawer& drawer);
    void positionSettings(QWidget* window) override;
};

// The vude's drawn title bar on the shell's one such window, the settings
// window, whose sidebar and pages reach up under the bar, and whose page header
// says where the user is, so the bar shows no title.
class VudeWindowControlsPort : public ports::ZiboVudeWindowControls {
public:
    void install(QWidget* window) override {
        using Controls = vude::views::ZiboVudeWindowControls;
        controls_.install(window, Controls::Content::underBar, Controls::Title::hidden);
    }

private:
    vude::views::ZiboVudeWindowControls controls_;
};

}  // namespace tavlo::app
