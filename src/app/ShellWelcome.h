#pragma once

#include <memory>

#include "app/ports/MokuWelcomeController.h"

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::onboarding::welcome {
class MokuWelcomeController;
class MokuWelcomeView;
}  // namespace tavlo::onboarding::welcome

namespace tavlo::app {

class ApplicationControl;
namespace ports {
class DrawerController;
}

// The welcome window over the running program: the shared account, the
// launcher's catalogue, the capabilities, the drawer controller and the desktop.
class ShellWelcome : public ports::MokuWelcomeController {
public:
    ShellWelcome(server::MokuAccount& account, ports::DrawerController& drawer, ApplicationControl& application);
    ~ShellWelcome() override;

    void show() override;
    void close() override;
    // Null before the first show().
    onboarding::welcome::MokuWelcomeView* window() const;

private:
    class Neighbours;
    std::unique_ptr<onboarding::welcome::MokuWelcomeController> makeController();

    server::MokuAccount& account_;
    ports::DrawerController& drawer_;
    ApplicationControl& application_;
    std::unique_ptr<Neighbours> neighbours_;
    std::unique_ptr<onboarding::welcome::MokuWelcomeController> controller_;
};

}  // namespace tavlo::app
