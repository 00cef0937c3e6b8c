#pragma once

namespace tavlo::drawer {

// The settings window's pages, in order.
enum class SettingsPage {
    moku,
    chat,
    meeting,
    menu,
    pocket,
    notifications,
    account,
    privacy,
    general,
    island,
    widgets
};

}  // namespace tavlo::drawer
