#pragma once

class QWidget;

namespace tavlo::ui {

// Keeps a window that is closed and opened again all day (the settings, the
// chat) from holding more of Qt's own focus links at each opening. Qt links a
// window to the application when it takes the focus and unlinks it when the
// focus moves on; but closing a window that has the focus lets its native
// window go without the unlink (Qt 6.4), so each opening and close left
// another link of 88 bytes behind. While the window is not the one with the
// focus it holds no link Qt still uses: those found as it is shown again are
// dropped.
void dropStaleFocusLinksOnShow(QWidget& window);

}  // namespace tavlo::ui
