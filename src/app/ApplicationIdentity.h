#pragma once

#include <QString>

namespace tavlo::app {

// The name users know the program by; every window's title names it once, and dialogs without a title of their own
// (message boxes, choosers) are titled with it.
QString productName();

// The name of tavlo's entry in the desktop's menu, which its status item and its autostart entry carry too.
QString entryTitle();

// The application entry's file name without ".desktop", which is also its icon's name in the icon theme: the desktop
// matches tavlo's windows to the entry (its icon, its name in the task switcher) by it.
QString desktopEntryName();

// The icon theme folder that lies beside the program (share/icons of its prefix, or of the build tree), or nothing
// when there is none: where a panel finds the icon of a program that is not installed.
QString installedIconFolder();

// The application's names and version, and Qt's own texts in the interface
// language. Called once at start, before any window exists.
void setUpApplicationIdentity();

}  // namespace tavlo::app
