#pragma once

#include <functional>

namespace tavlo::onboarding {
class MokuOnboardingGate;
}

namespace tavlo::pocket {

class PocketStore;

// The drawer library window, as the store reaches it for the items of a drop
// that still wait for a drawer.
class PocketLibrary {
public:
    virtual ~PocketLibrary() = default;
    // Lets the user choose a drawer for the pending items (only once onboarding is complete).
    virtual void show() = 0;
};

// For programs and tests that show no library window: a request changes nothing, and the items wait.
class NoPocketLibrary : public PocketLibrary {
public:
    void show() override {}
};

// The process's way to the library window: once first-run setup is
// complete, a request opens the drawers through the drawer controller, which
// the vude answers with its library window; before that the items wait.
class PocketWindow : public PocketLibrary {
public:
    static PocketWindow& shared();
    explicit PocketWindow(onboarding::MokuOnboardingGate& gate);

    // Installed by the shell: the drawer controller's way to the drawers.
    std::function<void()> showPocket;

    void show() override;
    // At sign-out: the items that wait for a drawer are dropped.
    static void close(PocketStore& store);

private:
    onboarding::MokuOnboardingGate& gate_;
};

}  // namespace tavlo::pocket
