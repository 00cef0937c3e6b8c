#pragma once

#include <QString>

class QMessageBox;
class QPushButton;

namespace tavlo::ui {

struct DestructiveChoices {
    QPushButton* destroy;
    QPushButton* keep;
};

// The two answers of a question whose confirmation destroys or drops
// something. The safe answer is the default, so Return keeps, and it is what
// Escape answers; the destructive one is taken only by choosing it.
DestructiveChoices addDestructiveChoices(QMessageBox& box, const QString& destroy, const QString& keep);

}  // namespace tavlo::ui
