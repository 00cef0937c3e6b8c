#pragma once

#include "app/ports/MokuVoice.h"

namespace tavlo::app {

namespace ports {
class DrawerController;
}

// The shell's side of the assistant session: creates the shared assistant at
// the first scene build and keeps the drawer panel open while its choosers are up.
class SharedAssistant : public ports::ZiboAssistant {
public:
    explicit SharedAssistant(ports::DrawerController& drawer) : drawer_(drawer) {}
    void ensureCreated() override;

private:
    ports::DrawerController& drawer_;
};

}  // namespace tavlo::app
