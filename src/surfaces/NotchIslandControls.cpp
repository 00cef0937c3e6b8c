#include "surfaces/NotchIslandControls.h"

#include "island/MokuNotchIsland.h"

namespace tavlo::surfaces {

void NotchIslandControls::select(island::MokuIslandTab tab) {
    island_.select(tab);
}

void NotchIslandControls::togglePin() {
    island_.model().setPinned(!island_.model().pinned());
}

// The island opens into the vude on this system, never in its own panel, so there is nothing to close.
void NotchIslandControls::close() {}

void NotchIslandControls::openSettings() {
    if (island_.openSettings) island_.openSettings();
}

void NotchIslandControls::showToast(const QString& text) {
    island_.showToast(text);
}

void NotchIslandControls::choose(bool applications, const QString& drawerID) {
    island_.choose(applications, drawerID);
}

void NotchIslandControls::showFocusPanel(bool show) {
    island_.showFocusPanel(show);
}

void NotchIslandControls::openInVude(island::MokuIslandTab tab) {
    island_.open(tab);
}

void NotchIslandControls::dragChanged() {
    island_.islandDragChanged();
}

void NotchIslandControls::dragEnded() {
    island_.islandDragEnded();
}

}  // namespace tavlo::surfaces
