#pragma once

#include "settings/SettingsNeighbours.h"

class QWidget;

namespace tavlo::settings {

class SettingsView;

// The content of a page as the router shows it.
QWidget* buildPage(SettingsView& view, SettingsPage page);

QWidget* chatPage(SettingsView& view);
QWidget* meetingPage(SettingsView& view);
QWidget* notificationsPage(SettingsView& view);
QWidget* drawerSettingsPage(SettingsView& view);
QWidget* vudePage(SettingsView& view);
QWidget* widgetsPage(SettingsView& view);

// A view another subsystem owns, on a kit card; null while its factory is empty.
QWidget* placedOnCard(SettingsView& view, const PlacedView& factory);
// The view itself, or null while its factory is empty.
QWidget* placed(SettingsView& view, const PlacedView& factory);

}  // namespace tavlo::settings
