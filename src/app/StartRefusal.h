#pragma once

#include <QString>

class QApplication;
class QMessageBox;

namespace tavlo::app {

// The message that tells the user this start stops because it cannot make
// sure that it is the only copy on its data folder; `reason` in its details.
// Deletes itself once closed.
QMessageBox* startRefusal(const QString& reason);

// Shows the refusal and runs the application until it is closed. Returns the
// program's exit status.
int refuseToStart(QApplication& application, const QString& reason);

}  // namespace tavlo::app
