#pragma once

#include "app/ports/DrawerController.h"

namespace tavlo::onboarding {
class MokuOnboardingGate;
}

namespace tavlo::app {
class ApplicationControl;
}

namespace tavlo::app::ports {
class MokuVoice;
}

namespace tavlo::app::placeholders {

// The drawer controller without a drawer panel, island or hot key: it keeps
// the started mark and the closures, cancels the voice hub's work when
// onboarding is suspended, and activates the application when asked to the front.
class PlaceholderDrawer : public ports::DrawerController {
public:
    // `onFirstStart` runs once, at the first start, with the launcher store: the
    // work the drawer's own start-up does (the launcher import, the services it starts).
    PlaceholderDrawer(onboarding::MokuOnboardingGate& gate, ports::MokuVoice& voice, ApplicationControl& application,
                      std::function<void(launcher::Store&)> onFirstStart = {})
        : gate_(gate), voice_(voice), application_(application), onFirstStart_(std::move(onFirstStart)) {}

    void start(launcher::Store& store, std::function<void()> openSettings) override;
    void suspendForOnboarding() override;
    void resumeAfterOnboarding() override {}
    void bringZiboToFront() override;
    bool auxiliaryPresented() const override { return auxiliaryPresented_; }
    void setAuxiliaryPresented(bool presented) override { auxiliaryPresented_ = presented; }

    bool started() const { return started_; }

private:
    onboarding::MokuOnboardingGate& gate_;
    ports::MokuVoice& voice_;
    ApplicationControl& application_;
    std::function<void(launcher::Store&)> onFirstStart_;
    bool started_ = false;
    launcher::Store* store_ = nullptr;
    std::function<void()> openSettings_;
    bool auxiliaryPresented_ = false;
};

}  // namespace tavlo::app::placeholders
