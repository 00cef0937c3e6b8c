#pragma once

#include "drawer/DrawerNeighbours.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::island {
class MokuNotchIsland;
}

namespace tavlo::drawer {

// The drawer's view of the island controller.
class NotchIslandAdapter : public DrawerIsland {
public:
    NotchIslandAdapter(island::MokuNotchIsland& island, const core::Preferences& preferences)
        : island_(island), preferences_(preferences) {}

    void setOpenSettings(std::function<void()> openSettings) override;
    void show() override;
    void hide() override;
    void open(island::MokuIslandTab tab) override;
    void toggle(island::DayPopoverKeys keys) override;
    bool owns(const QWindow* window) const override;
    std::optional<QRect> targetArea() const override;

private:
    island::MokuNotchIsland& island_;
    const core::Preferences& preferences_;
};

}  // namespace tavlo::drawer
