#pragma once

#include <QString>

#include "island/MokuIslandTab.h"

namespace tavlo::surfaces {

// What the island's views ask of the island controller. Main thread only.
class IslandControls {
public:
    virtual ~IslandControls() = default;
    virtual void select(island::MokuIslandTab tab) = 0;
    virtual void togglePin() = 0;
    virtual void close() = 0;
    // Opens the settings window when an opener is installed; nothing otherwise.
    virtual void openSettings() = 0;
    virtual void showToast(const QString& text) = 0;
    // Lets the user pick files and folders, or applications, for the drawer `drawerID`;
    // the controller adds them and reports the outcome itself.
    virtual void choose(bool applications, const QString& drawerID) = 0;
    virtual void showFocusPanel(bool show) = 0;
    // Shows the vude strip and asks it for `tab` ("ZiboVudeSelect").
    virtual void openInVude(island::MokuIslandTab tab) = 0;
    // A drag of a free-standing island moves its panel with the mouse.
    virtual void dragChanged() = 0;
    virtual void dragEnded() = 0;
};

}  // namespace tavlo::surfaces
