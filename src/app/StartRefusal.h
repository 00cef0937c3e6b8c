#pragma once

#include <QString>

class QApplication;

namespace tavlo::app {

// Tells the user that this start stops because it cannot make sure that it
// is the only tavlo, and runs the application until the message is closed.
// Returns the program's exit status.
int refuseToStart(QApplication& application, const QString& reason);

}  // namespace tavlo::app
