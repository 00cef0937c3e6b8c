#pragma once

#include <QMenu>

namespace tavlo::app {

// The status item's menu. Qt matches the key shown beside a menu command only
// through the window that holds the menu, and a tray menu has none, so while
// this menu is open it matches those keys itself: Ctrl+Q chooses the quit
// command as a click would.
class StatusMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavlo::app
