#pragma once

#include "surfaces/LaterViews.h"

namespace tavlo::surfaces {

// Until those views are built: an empty view named after the one it stands
// for ("MokuIslandChatView", "IslandFocusCard"...).
class PlaceholderLaterViews : public LaterViews {
public:
    QWidget* chatTab() override;
    QWidget* meetTab() override;
    QWidget* notificationsTab(bool compact) override;
    QWidget* focusCard() override;
    QWidget* focusWidget() override;
    QWidget* weatherWidget() override;
};

}  // namespace tavlo::surfaces
