#pragma once

namespace tavlo::pocket {

// The drawer library window, as the store reaches it for the items of a drop
// that still wait for a drawer.
class PocketLibrary {
public:
    virtual ~PocketLibrary() = default;
    // Lets the user choose a drawer for the pending items (only once onboarding is complete).
    virtual void show() = 0;
};

// Until the library views exist: the pending items wait, and the request is logged.
class PlaceholderPocketLibrary : public PocketLibrary {
public:
    void show() override;
};

}  // namespace tavlo::pocket
