#pragma once

namespace tavlo::app::ports {

// The owner of the one first-run welcome window.
class MokuWelcomeController {
public:
    virtual ~MokuWelcomeController() = default;
    // Creates the window once, brings it to the front and restores the account session.
    virtual void show() = 0;
    // Hides the window when it exists; it is kept for the next show().
    virtual void close() = 0;
};

}  // namespace tavlo::app::ports
