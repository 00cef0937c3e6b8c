#pragma once

#include "app/ports/MokuVoice.h"
#include "assistant/LocalCommands.h"

namespace tavlo::app {

namespace ports {
class DrawerController;
}

// The drawer's local command handler as the assistant's tool calls hand commands over.
assistant::PerformLocalCommand localCommandsForAssistant(drawer::LocalCommandHandler handler);

// The shell's side of the assistant session: creates the shared assistant at
// the first scene build and keeps the drawer panel open while its choosers are up.
class SharedAssistant : public ports::ZiboAssistant {
public:
    explicit SharedAssistant(ports::DrawerController& drawer) : drawer_(drawer) {}
    void ensureCreated() override;
    void setLocalCommands(drawer::LocalCommandHandler handler) override;

private:
    ports::DrawerController& drawer_;
};

}  // namespace tavlo::app
