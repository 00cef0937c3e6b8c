#include "app/StatusMenu.h"

#include <QKeyEvent>

namespace tavlo::app {

void StatusMenu::keyPressEvent(QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    for (QAction* action : actions()) {
        if (!action->isEnabled() || action->shortcut().isEmpty()) continue;
        if (action->shortcut().matches(pressed) != QKeySequence::ExactMatch) continue;
        // A chosen command closes the menu before it runs.
        close();
        action->trigger();
        return;
    }
    QMenu::keyPressEvent(event);
}

}  // namespace tavlo::app
