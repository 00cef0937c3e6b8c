#pragma once

#include <QString>

namespace tavlo::app {

// The name users know the program by; dialogs without a title of their own
// (message boxes, choosers) are titled with it.
QString productName();

// The application's names and version, and Qt's own texts in the interface
// language. Called once at start, before any window exists.
void setUpApplicationIdentity();

}  // namespace tavlo::app
