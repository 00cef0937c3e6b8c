#pragma once

#include "vude/FocusEffects.h"

namespace tavlo::vude {

// The companion and the spotlight are not built yet: each request is logged once.
class PlaceholderFocusCompanion : public FocusCompanion {
public:
    void showCompanion() override;
    void hideCompanion(bool) override {}
    void startSpotlight() override;
    void stopSpotlight() override {}

private:
    bool logged_ = false;
    void logOnce();
};

}  // namespace tavlo::vude
