#pragma once

class QWidget;

namespace tavlo::ui {

// What a keyboard user of GNOME or KDE expects of every window and popover of the program, installed once on the
// application by the shell:
// - Return and the keypad's Enter press the focused button as Space does. Qt does so on its own only for a push
//   button in a dialog (its auto-default button) and for a default button; those are left to Qt, so nothing is
//   pressed twice. A focused button takes Return before the window's shortcuts do, as a text field takes its keys.
// - A disabled control is no focus stop: it gives up its focus policy while disabled and takes it back once enabled,
//   so assistive technology does not offer it as focusable.
// - A control that disables, hides or is deleted with the focus hands it on as ui/FocusHandOff.h tells.
void installKeyboardHabits();

// Gives the focus to the first control in `area` that Tab would reach, as a page that appears does, leaving out those
// in `besides` (a window's own title bar). False when `area` holds none.
bool focusFirstControl(QWidget& area, const QWidget* besides = nullptr);

}  // namespace tavlo::ui
