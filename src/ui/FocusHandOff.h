#pragma once

#include <functional>

class QObject;
class QWidget;

namespace tavlo::ui {

// Where the keyboard goes on when the focused control disables, hides or is deleted. Qt hands the focus to the next
// control of the window, whose Space or Return may then stop, close or sign out what the user never asked for.
// Instead the focus goes to the control's successor (the control that replaces it, the field the user works in)
// when one is named and usable; else it rests on no control of the window until the control is usable again, and
// comes back to it. Moving the focus meanwhile ends the wait, and a control the program gives the focus to in the
// same change (the field of the page that replaced the control's) keeps it. Installed once with the keyboard habits.
void installFocusHandOff();

// Names where the focus goes once `control` is no longer usable: `successor` answers the control to take it, or
// none while the control itself is to have it back. Asked while `context` lives, once the loss has happened, so it
// sees the widgets that replaced `control`.
void handFocusOnLoss(QWidget& control, QObject& context, std::function<QWidget*()> successor);

// Whether `widget` can take the focus as a user would give it: enabled, shown in a shown window, taking Tab.
bool usableForFocus(const QWidget& widget);

}  // namespace tavlo::ui
