#pragma once

#include "surfaces/IslandControls.h"

namespace tavlo::island {
class MokuNotchIsland;
}

namespace tavlo::surfaces {

// The island's controls over the island controller.
class NotchIslandControls : public IslandControls {
public:
    explicit NotchIslandControls(island::MokuNotchIsland& island) : island_(island) {}

    void select(island::MokuIslandTab tab) override;
    // Nothing opens the island, so pinning only flips the model's flag.
    void togglePin() override;
    void close() override;
    void openSettings() override;
    void showToast(const QString& text) override;
    void choose(bool applications, const QString& drawerID) override;
    void showFocusPanel(bool show) override;
    void openInVude(island::MokuIslandTab tab) override;
    void dragChanged() override;
    void dragEnded() override;

private:
    island::MokuNotchIsland& island_;
};

}  // namespace tavlo::surfaces
