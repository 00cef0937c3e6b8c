#pragma once

class QWidget;

namespace tavlo::ui {

// Keeps the focused control in view, installed once on the application (by `installKeyboardHabits`): each time
// the keyboard or the program puts the focus on a control, every scroll area around it scrolls only as far as
// needed to show it whole, the innermost first. A control that appears with its page is shown again once the
// page is laid out. A click's focus scrolls nothing, or the control would move from under the pointer.
void keepFocusInView();

// Scrolls every scroll area around `control` as far as needed to show it whole.
void scrollToShow(QWidget& control);

}  // namespace tavlo::ui
