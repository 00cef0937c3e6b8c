#pragma once

#include <QPointer>
#include <functional>

#include "onboarding/welcome/WelcomeServices.h"

namespace tavlo::onboarding::welcome {

class MokuWelcomeView;

// The owner of the one welcome window. The window is made on the first
// show(), centred once, and kept for the life of the controller: closing it
// only hides it, so its page and typed text are there at the next show().
class MokuWelcomeController {
public:
    // `activate` brings the application forward.
    MokuWelcomeController(const WelcomeServices& services, std::function<void()> activate);
    ~MokuWelcomeController();

    // Makes the window once, brings it to the front and asks the account to
    // restore a saved session (which acts once per run).
    void show();
    // Hides the window when it exists.
    void close();
    // Null before the first show().
    MokuWelcomeView* window() const { return window_; }

private:
    WelcomeServices services_;
    std::function<void()> activate_;
    QPointer<MokuWelcomeView> window_;
    // Held by the view's close action, which must do nothing once the controller is gone.
    std::shared_ptr<MokuWelcomeController*> self_;
};

}  // namespace tavlo::onboarding::welcome
