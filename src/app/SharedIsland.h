#pragma once

#include "app/ports/MokuNotchIsland.h"

namespace tavlo::app {

// The island port over the one island controller.
class SharedIsland : public ports::MokuNotchIsland {
public:
    void show() override;
    void hide() override;
    void open() override;
};

}  // namespace tavlo::app
