#pragma once

#include <QString>

#include "drawer/DrawerNeighbours.h"

namespace tavlo::app::ports {

// The conversation hub as the shell uses it.
class MokuVoice {
public:
    virtual ~MokuVoice() = default;
    // Cancels the assistant's run and any request, recording or reply in progress.
    virtual void cancel() = 0;
    // Appends the first greeting after setup, only when the hub holds none yet.
    virtual void welcomeAfterSetup(const QString& name) = 0;
    // Shows a text from the application itself as the assistant's reply.
    virtual void showLocalAction(const QString& text) = 0;
    // True while a hands-free voice session runs.
    virtual bool sessionActive() const = 0;
    // Cancels a recording that listens outside a session and is not held down.
    virtual void endWindowRecording() = 0;
    // Clears the reply bubble unless the hub is busy.
    virtual void dismissReplyBubble() = 0;
    // The handler the hub runs typed and spoken local commands with; set once
    // by the drawer controller's start.
    virtual void setLocalCommands(drawer::LocalCommandHandler handler) = 0;
};

// The assistant session; it only has to exist from the first scene build on.
class ZiboAssistant {
public:
    virtual ~ZiboAssistant() = default;
    virtual void ensureCreated() = 0;
    // What the assistant's local-command tool calls run with when the caller names no handler.
    virtual void setLocalCommands(drawer::LocalCommandHandler handler) = 0;
};

}  // namespace tavlo::app::ports
