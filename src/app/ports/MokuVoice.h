#pragma once

#include <QString>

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
};

// The assistant session; it only has to exist from the first scene build on.
class ZiboAssistant {
public:
    virtual ~ZiboAssistant() = default;
    virtual void ensureCreated() = 0;
};

}  // namespace tavlo::app::ports
